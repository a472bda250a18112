// Coaching items, lesson packages and lessons: what each save refuses and
// writes, and what the hub's lists show of it.
#include "coaching/coaching.h"
#include "data/korvtdm.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

qint64 count(Db &db, const char *table) { return test::scalar(db, q("select count(*) from [") + q(table) + q("]")); }

// A purchase that passes the checks as long as the card exists: 10 lessons at 150, no validity
// date and no gift. Tests change the one field they are about.
PackageInput package(const QString &card, const QString &number = q("10")) {
    PackageInput in;
    in.card = card;
    in.coach = q("王教练");
    in.item = q("瑜伽");
    in.price = q("150");
    in.number = number;
    in.purchased = test::kToday;
    in.operatorName = q("前台");
    return in;
}

// The current day is an input, not read from the clock, so a test can move it without touching the
// date the lessons were taken.
LessonInput lessons(const QString &card, qint64 packageId, const QString &number = q("1")) {
    LessonInput in;
    in.card = card;
    in.number = number;
    in.packageId = packageId;
    in.taken = test::kToday;
    in.operatorName = q("前台");
    in.today = test::kToday;
    return in;
}

}  // namespace

class CoachingItems : public test::DataTest {};

TEST_F(CoachingItems, RefusalsNameTheirFieldAndWriteNothing) {
    // The last argument is true to add an item and false to change an existing one. This first
    // item gives the duplicate case something to collide with, and it is the single row still
    // counted at the end.
    ASSERT_FALSE(saveCoachingItem(db(), {q("A01"), q("瑜伽"), q("150")}, true).refusal);
    struct Case {
        QString code, name, price, refusal, control;
    };
    // Each row is wrong in one way, and a refusal names the control the window should point to.
    // Text that is no amount, a zero and a negative price have separate messages, though all three
    // lead to the price field.
    const Case cases[] = {
        {q("  "), q("普拉提"), q("100"), q("项目编号不能为空！"), q("Edit1")},
        {q("B01"), q(" "), q("100"), q("项目名称不能为空！"), q("Edit2")},
        {q("B01"), q("普拉提"), q("一百"), q("项目单价必须是有效的金额！"), q("CurrencyEdit1")},
        {q("B01"), q("普拉提"), q("0.00"), q("项目单价不能为零！"), q("CurrencyEdit1")},
        {q("B01"), q("普拉提"), q(""), q("项目单价不能为零！"), q("CurrencyEdit1")},
        {q("B01"), q("普拉提"), q("-5"), q("项目单价不能小于零！"), q("CurrencyEdit1")},
        {q(" a01 "), q("普拉提"), q("100"), q("重复的项目编号！"), q("Edit1")},  // trimmed, and codes ignore case
    };
    for (const Case &c : cases) {
        const CoachingItemOutcome out = saveCoachingItem(db(), {c.code, c.name, c.price}, true);
        EXPECT_EQ(out.refusal.text, c.refusal) << c.code.toStdString() << c.price.toStdString();
        EXPECT_EQ(out.refusal.control, c.control) << c.refusal.toStdString();
        EXPECT_TRUE(out.refusal.errorIcon);
    }
    EXPECT_EQ(count(db(), "私教项目"), 1);
}

TEST_F(CoachingItems, ModifyingKeepsTheCodeAndLeavesPurchasesTheirName) {
    saveCoachingItem(db(), {q(" A01 "), q(" 瑜伽 "), q("150")}, true);
    const qint64 bought = test::addLessonPackage(db(), q("M1"), 5, {{q("项目名称"), q("瑜伽")}});
    // The code finds the row, and name and price are replaced. The package bought earlier holds
    // its own copy of the item name, so it still reads 瑜伽 after the rename.
    const CoachingItemOutcome out = saveCoachingItem(db(), {q("A01"), q("高温瑜伽"), q("180.5")}, false);
    EXPECT_FALSE(out.refusal);
    EXPECT_EQ(out.code, q("A01"));
    const Row item = db().query(q("select * from [私教项目]")).first();
    EXPECT_EQ(item.values(), (QVector<QVariant>{q("A01"), q("高温瑜伽"), 180.5}));
    EXPECT_EQ(test::packageValue(db(), bought, q("项目名称")).toString(), q("瑜伽"));

    deleteCoachingItem(db(), q("A01"));
    EXPECT_EQ(count(db(), "私教项目"), 0);
    // Changing an item that has been deleted meanwhile is refused; the save does not quietly add
    // it again.
    EXPECT_EQ(saveCoachingItem(db(), {q("A01"), q("高温瑜伽"), q("1")}, false).refusal.text, q("该项目已经不存在！"));
    EXPECT_EQ(count(db(), "购买私教"), 1);  // nothing checks the purchases of a deleted item
}

// Two codes may share a name, and then the name is listed twice. The price comes from the lowest
// code, not the first entry: B2 was entered first at 90, but A9 sorts before it, so 普拉提 costs 80.
// An unknown name gives no value, which differs from a price of zero.
TEST_F(CoachingItems, NamesInEntryOrderAndAPriceFromTheFirstCodeOfAName) {
    saveCoachingItem(db(), {q("B2"), q("普拉提"), q("90")}, true);
    saveCoachingItem(db(), {q("A9"), q("普拉提"), q("80")}, true);
    saveCoachingItem(db(), {q("C1"), q("瑜伽"), q("150")}, true);
    EXPECT_EQ(coachingItemNames(db()), (QStringList{q("普拉提"), q("普拉提"), q("瑜伽")}));
    EXPECT_EQ(coachingItemPrice(db(), q("普拉提")), 80.0);
    EXPECT_EQ(coachingItemPrice(db(), q("无此项目")), std::nullopt);
}

class LessonPackages : public test::DataTest {};

TEST_F(LessonPackages, RefusalsComeInOrderAndWriteNothing) {
    test::addMember(db(), q("M1"));
    struct Case {
        PackageInput in;
        QString refusal, control;
        bool errorIcon;
    };
    // The number and price of huge are each plain digits, but their product, 999,998,999,000,001,
    // is beyond what the save accepts. M2 is never added as a member, so gone fails only at the
    // lookup of the card.
    PackageInput noCard = package(q(" ")), noCoach = package(q("M1")), zero = package(q("M1"), q("000")),
                 empty = package(q("M1"), q("")), badPrice = package(q("M1")), negative = package(q("M1")),
                 huge = package(q("M1"), q("999999999")), gone = package(q("M2"));
    noCoach.coach = q("  ");
    noCard.coach.clear();  // the card is tested first
    badPrice.price = q("-");
    negative.price = q("-150");
    huge.price = q("999999");
    // Something not chosen, or a card that does not exist, is refused without the error icon; a
    // wrong number or price is refused with it. A refusal about the card names no control.
    const Case cases[] = {
        {noCard, q("请选择会员！"), {}, false},
        {noCoach, q("请选择教练！"), q("ComboBox1"), false},
        {zero, q("购买数量不能为空或零！"), q("Edit2"), true},
        {empty, q("购买数量不能为空或零！"), q("Edit2"), true},
        {badPrice, q("单价必须是有效的金额！"), q("CurrencyEdit1"), true},
        {negative, q("单价不能小于零！"), q("CurrencyEdit1"), true},
        {huge, q("输入的数值太大！"), q("Edit2"), true},
        {gone, q("会员卡号不存在！"), {}, false},
    };
    for (const Case &c : cases) {
        const PackageOutcome out = buyLessonPackage(db(), c.in);
        EXPECT_EQ(out.refusal.text, c.refusal);
        EXPECT_EQ(out.refusal.control, c.control) << c.refusal.toStdString();
        EXPECT_EQ(out.refusal.errorIcon, c.errorIcon) << c.refusal.toStdString();
    }
    EXPECT_EQ(count(db(), "购买私教"), 0);
}

TEST_F(LessonPackages, APurchaseAndAGiftEachGiveTheirLessons) {
    test::addMember(db(), q("M1"), {{q("会员姓名"), q("张三")}});
    PackageInput bought = package(q(" M1 "));
    bought.validUntil = test::kToday.addDays(-3);  // before the purchase date: taken as it stands
    bought.remark = q(" 十次 ");
    PackageInput given = package(q("M1"), q("2"));
    // The input still carries a price of 150. The gift flag makes the save store 0 for both price
    // and total, while the 2 lessons count in full.
    given.gift = true;
    given.item.clear();  // no item chosen
    const PackageOutcome a = buyLessonPackage(db(), bought);
    const PackageOutcome b = buyLessonPackage(db(), given);
    ASSERT_FALSE(a.refusal);
    ASSERT_FALSE(b.refusal);
    const Row r = db().query(q("select * from [购买私教] where [编号]=:bh"), {{q("bh"), a.id}}).first();
    EXPECT_EQ(r.str(q("会员卡号")), q("M1"));
    EXPECT_EQ(r.str(q("会员姓名")), q("张三"));  // the stored name, not a label's
    EXPECT_EQ(r.real(q("单价")), 150.0);
    EXPECT_EQ(r.integer(q("数量")), 10);
    EXPECT_EQ(r.integer(q("剩余数量")), 10);
    EXPECT_EQ(r.real(q("总金额")), 1500.0);
    EXPECT_EQ(r.str(q("状态")), q("购买"));
    EXPECT_EQ(r.date(q("有效日期")), test::kToday.addDays(-3));
    EXPECT_EQ(r.str(q("备注")), q("十次"));
    EXPECT_EQ(r.str(q("操作员")), q("前台"));
    EXPECT_EQ(test::packageValue(db(), b.id, q("单价")).toDouble(), 0.0);
    EXPECT_EQ(test::packageValue(db(), b.id, q("总金额")).toDouble(), 0.0);
    EXPECT_EQ(test::packageValue(db(), b.id, q("状态")).toString(), q("赠送"));
    EXPECT_EQ(test::packageValue(db(), b.id, q("剩余数量")).toInt(), 2);
    EXPECT_TRUE(test::packageValue(db(), b.id, q("有效日期")).isNull());
    // 10 bought and 2 given make 12. The bought package's validity ended three days ago and it is
    // still counted, so this balance says nothing about whether the lessons can be used.
    EXPECT_EQ(lessonsLeft(db(), q("M1")), 12);
    EXPECT_EQ(lessonsLeft(db(), q("M2")), 0);
}

TEST_F(LessonPackages, TotalsAreNumberTimesPriceToTheCent) {
    // In binary floating point 3 times 0.1 is slightly more than 0.3, so the exact comparison
    // holds only because the total is rounded to the cent.
    EXPECT_EQ(packageTotal(3, 0.1, false), 0.3);
    EXPECT_EQ(packageTotal(10, 150.5, false), 1505.0);
    EXPECT_EQ(packageTotal(10, 150, true), 0.0);
    EXPECT_EQ(lessonTotal(1, 0.125), 0.12);  // halves to even
    // 3 times 0.125 is 0.375, a tie between 37 and 38 cents, and 38 is the even one. The single
    // lesson above is a tie between 12 and 13 and goes down to 12.
    EXPECT_EQ(lessonTotal(3, 0.125), 0.38);
    EXPECT_EQ(lessonTotal(5, 0), 0.0);
}

class Lessons : public test::DataTest {};

TEST_F(Lessons, RefusalsReadThePackageAsStored) {
    test::addMember(db(), q("M1"));
    test::addMember(db(), q("M2"));
    const qint64 open = test::addLessonPackage(db(), q("M1"), 3);
    const qint64 expired = test::addLessonPackage(db(), q("M1"), 3, {{q("有效日期"), test::kToday.addDays(-1)}});
    const qint64 others = test::addLessonPackage(db(), q("M2"), 3);
    struct Case {
        LessonInput in;
        QString refusal;
    };
    // The order of the checks shows here: with no package chosen, asking for 999 lessons is
    // reported as a missing purchase and not as too many. The package of M2 gets the same answer
    // when M1 asks for it.
    const Case cases[] = {
        {lessons(q(""), open), q("请选择会员！")},
        {lessons(q("M1"), open, q("00")), q("消费数量不能为空或零！")},
        {lessons(q("M1"), open, q("")), q("消费数量不能为空或零！")},
        {lessons(q("M1"), 0, q("999")), q("该会员没有购买过私教不能消费！")},
        {lessons(q("M1"), others), q("该会员没有购买过私教不能消费！")},  // not his package
        {lessons(q("M1"), expired), q("该项目已到期！")},
        {lessons(q("M1"), open, q("4")), q("消费数量不能大于余额数量！")},
    };
    for (const Case &c : cases) EXPECT_EQ(takeLessons(db(), c.in).refusal.text, c.refusal) << c.in.number.toStdString();
    EXPECT_EQ(count(db(), "私教消费"), 0);
    // 3 in the open package and 3 in the expired one; the 3 of M2 do not count. Nothing was
    // deducted by the refused attempts.
    EXPECT_EQ(lessonsLeft(db(), q("M1")), 6);

    // A balance shown before another window took lessons is not the one tested.
    db().exec(q("update [购买私教] set [剩余数量]=1 where [编号]=:bh"), {{q("bh"), open}});
    // Two lessons would have fitted the 3 the package had at first, but the save reads the stored
    // balance, now 1.
    EXPECT_EQ(takeLessons(db(), lessons(q("M1"), open, q("2"))).refusal.text, q("消费数量不能大于余额数量！"));
}

// Validity includes its last day: a date equal to today passes, while yesterday's is refused in
// the test above. A package without a date has no end, however old the purchase, which the day in
// 2099 shows.
TEST_F(Lessons, ValidOnItsLastDayAndForeverWithoutValidityDate) {
    test::addMember(db(), q("M1"));
    const qint64 lastDay = test::addLessonPackage(db(), q("M1"), 3, {{q("有效日期"), test::kToday}});
    const qint64 undated = test::addLessonPackage(db(), q("M1"), 3, {{q("购买日期"), QDate(2001, 1, 1)}});
    EXPECT_FALSE(takeLessons(db(), lessons(q("M1"), lastDay)).refusal);
    LessonInput later = lessons(q("M1"), undated);
    later.today = QDate(2099, 1, 1);
    EXPECT_FALSE(takeLessons(db(), later).refusal);
}

TEST_F(Lessons, TakingTheLastLessonsEndsThePackageAndWritesTheLessonRow) {
    test::addMember(db(), q("M1"), {{q("会员姓名"), q("张三")}});
    // Made first but bought second, so the expected order below can come only from the purchase
    // date and not from the row numbers. Its price of 0.125 also makes the total of 3 lessons need
    // rounding, from 0.375 to 0.38.
    const qint64 older = test::addLessonPackage(db(), q("M1"), 3,
                                                {{q("购买日期"), test::kToday.addDays(-9)}, {q("单价"), 0.125},
                                                 {q("教练姓名"), q("李教练")}, {q("项目名称"), q("普拉提")}});
    const qint64 newer = test::addLessonPackage(db(), q("M1"), 2);
    const qint64 oldest = test::addLessonPackage(db(), q("M1"), 1, {{q("购买日期"), test::kToday.addDays(-20)}});
    Dataset *offered = korvtDMForm->ADOQ_gmmx;
    offered->setParam(q("hykh"), q("M1"));
    offered->open();
    EXPECT_EQ(test::shownValues(*offered, q("编号")),
              (QStringList{QString::number(oldest), QString::number(older), QString::number(newer)}));

    // Only card, package, number, date, remark and operator are passed in. Member name, unit
    // price, coach and item in the lesson row are taken from what is stored.
    LessonInput in = lessons(q(" M1 "), older, q("3"));
    in.remark = q(" 补课 ");
    const LessonOutcome out = takeLessons(db(), in);
    ASSERT_FALSE(out.refusal);
    EXPECT_EQ(out.remaining, 0);
    EXPECT_EQ(test::packageValue(db(), older, q("剩余数量")).toInt(), 0);
    const Row lesson = db().query(q("select * from [私教消费]")).first();
    EXPECT_EQ(lesson.date(q("消费日期")), test::kToday);
    EXPECT_EQ(lesson.str(q("会员卡号")), q("M1"));
    EXPECT_EQ(lesson.str(q("会员姓名")), q("张三"));
    EXPECT_EQ(lesson.integer(q("消费数量")), 3);
    EXPECT_EQ(lesson.real(q("购买单价")), 0.125);
    EXPECT_EQ(lesson.real(q("总金额")), 0.38);
    EXPECT_EQ(lesson.str(q("教练")), q("李教练"));
    EXPECT_EQ(lesson.str(q("项目名称")), q("普拉提"));
    EXPECT_EQ(lesson.str(q("备注")), q("补课"));
    EXPECT_EQ(lesson.str(q("操作员")), q("前台"));
    // The data set keeps the rows it read, so it has to be read again before the emptied package
    // disappears from the offer. The other two still hold 2 and 1 lessons, the 3 left below.
    offered->reopen();
    EXPECT_EQ(test::shownValues(*offered, q("编号")), (QStringList{QString::number(oldest), QString::number(newer)}));
    EXPECT_EQ(lessonsLeft(db(), q("M1")), 3);
}

class CoachingHub : public test::DataTest {};

TEST_F(CoachingHub, BalancesGroupByMemberCoachAndItemAndListOnlyWhatIsLeft) {
    test::addLessonPackage(db(), q("M1"), 3);
    test::addLessonPackage(db(), q("M1"), 2);  // same member, coach and item: one row
    test::addLessonPackage(db(), q("M1"), 4, {{q("教练姓名"), q("李教练")}});
    const qint64 used = test::addLessonPackage(db(), q("M2"), 5, {{q("剩余数量"), 0}});
    test::addLessonPackage(db(), q("M3"), 0);
    Dataset *balances = korvtDMForm->ADODS_hysjhz;
    balances->open();
    // The packages of 3 and 2 with the same coach merge into 5, and the 4 with 李教练 form a second
    // row. M2 has used up his lessons and M3 never had any, so neither is listed.
    EXPECT_EQ(test::shownValues(*balances, q("会员卡号")), (QStringList{q("M1"), q("M1")}));
    EXPECT_EQ(test::shownValues(*balances, q("数量")), (QStringList{q("4"), q("5")}));

    Dataset *bought = korvtDMForm->ADOQ_gmsj;
    bought->setParams({{q("time1"), test::kToday}, {q("time2"), test::kToday}});
    bought->open();
    // Three packages of M1 and the used-up one of M2. This list goes by what was bought, not by
    // what is left, hence the difference from the balances.
    EXPECT_EQ(bought->rowCount(), 4);  // the used-up package stays; none of 0 lessons
    // find gives a row index, and a negative number when no row matches.
    EXPECT_GE(bought->find(Condition::equals(q("编号"), used)), 0);
    EXPECT_LT(bought->find(Condition::equals(q("会员卡号"), q("M3"))), 0);
}

TEST_F(CoachingHub, DeletingAPackageLeavesItsLessons) {
    test::addMember(db(), q("M1"));
    const qint64 id = test::addLessonPackage(db(), q("M1"), 5);
    test::addLessonPackage(db(), q("M1"), 2);
    // Takes 2 of the 5, leaving 3 that vanish with the package. What remains is the other
    // package's 2 lessons, and the lesson row stays as a record.
    takeLessons(db(), lessons(q("M1"), id, q("2")));
    deleteLessonPackage(db(), id);
    EXPECT_EQ(count(db(), "私教消费"), 1);
    EXPECT_EQ(lessonsLeft(db(), q("M1")), 2);
}

TEST_F(CoachingHub, FiltersMatchTheCardLiterallyAndCoachAndItemExactly) {
    // These cards contain the SQL wildcards % and _. If they were not escaped, a search for a_
    // would find all three cards instead of A_2 alone. Letter case is ignored, and spaces around
    // the card are cut off.
    for (const char *card : {"A%1", "AB1", "A_2"}) test::addLessonPackage(db(), q(card), 1);
    test::addLessonPackage(db(), q("B9"), 1, {{q("教练姓名"), q("王教练二")}, {q("项目名称"), q("普拉提")}});
    Dataset *balances = korvtDMForm->ADODS_hysjhz;
    balances->open();
    struct Case {
        QString card, coach, item;
        QStringList cards;
    };
    const Case cases[] = {
        {q(""), q(""), q(""), {q("A%1"), q("A_2"), q("AB1"), q("B9")}},
        {q(" % "), q(""), q(""), {q("A%1")}},
        {q("a_"), q(""), q(""), {q("A_2")}},
        {q(""), q("王教练"), q(""), {q("A%1"), q("A_2"), q("AB1")}},
        {q(""), q(""), q("普拉提"), {q("B9")}},
        {q("A"), q("王教练"), q("普拉提"), {}},
    };
    for (const Case &c : cases) {
        // The coach column is passed by name because it differs between tables: 教练姓名 in the
        // packages, 教练 in the lessons. Coaches match whole, so 王教练 does not bring up 王教练二 on card
        // B9.
        balances->setFilter(coachingFilter(c.card, q("教练姓名"), c.coach, c.item));
        EXPECT_EQ(test::shownValues(*balances, q("会员卡号")), c.cards) << c.card.toStdString() << c.coach.toStdString();
    }
}

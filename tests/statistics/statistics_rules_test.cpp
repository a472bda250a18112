// The statistics' figures: payments by their kind, the business report's
// sums and cash income; the visitor flow by its four keys; the members not
// seen for a number of days. Each also by the per-row algorithm, one row
// at a time: both give the same figures.
#include "data/money.h"
#include "statistics/business.h"
#include "statistics/visits.h"
#include "support/fixtures.h"
#include "support/statistics_perrow.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
const QDate kToday = test::kToday;
QDateTime at(const QDate &d, int h, int m = 0, int s = 0) { return QDateTime(d, QTime(h, m, s)); }

// The amount credited may exceed the amount paid, and the difference is stored as the bonus in
// 优惠金额: 600 credited for 500 paid gives 100. The note decides later which kind of payment the row
// is.
void pay(Db &db, const QDateTime &when, const char *note, double credited, double paid) {
    test::insertRow(db, q("会员充值"), {{q("充值日期"), when}, {q("会员卡号"), q("A001")}, {q("会员姓名"), q("张三")},
                                        {q("充值金额"), credited}, {q("优惠金额"), credited - paid},
                                        {q("实际存入金额"), paid}, {q("充值说明"), q(note)}});
}
// One row holds the three ways of paying side by side. A return is written as a negative amount in
// the column it was paid from.
void sale(Db &db, const QDateTime &when, double card, double cash, double credit) {
    test::insertRow(db, q("金额记录"), {{q("会员卡号"), q("A001")}, {q("储值卡"), card}, {q("现金"), cash},
                                        {q("信用卡"), credit}, {q("日期"), when}});
}
void package(Db &db, const QDate &day, const char *state, int lessons, double total) {
    test::insertRow(db, q("购买私教"), {{q("购买日期"), day}, {q("会员卡号"), q("A001")}, {q("数量"), lessons},
                                        {q("剩余数量"), lessons}, {q("总金额"), total}, {q("状态"), q(state)}});
}
// A return of a locker is a row of its own with a negative deposit, so a plain sum over rental and
// return cancels out: 50 − 50 = 0.
void locker(Db &db, const QDateTime &when, const char *kind, double rent, double deposit) {
    test::insertRow(db, q("衣柜出租"), {{q("会员卡号"), q("A001")}, {q("衣柜编号"), q("G1")}, {q("登记日期"), when},
                                        {q("出租状态"), q(kind)}, {q("租金"), rent}, {q("押金"), deposit}});
}
// The visit carries its own member type, while the sex is found through the card number. The time
// is stored as text by dateTimeText, unlike the date values written above.
void visit(Db &db, const char *card, const char *type, const QDateTime &when) {
    test::insertRow(db, q("会员登记"), {{q("会员卡号"), q(card)}, {q("会员姓名"), q("会员")}, {q("会员类型"), q(type)},
                                        {q("上课次数"), 1}, {q("登记时间"), dateTimeText(when)}});
}

// What a work table holds, row by row, in the order it was written.
QStringList rowsOf(Db &db, const char *sql) {
    QStringList out;
    for (const Row &r : db.query(q(sql)).rows) {
        // Null and empty cells both become empty text here, so a row such as |1 says the key is
        // blank but not which of the two it is.
        QStringList cells;
        for (const QVariant &v : r.values()) cells << v.toString();
        out << cells.join(q("|"));
    }
    return out;
}
// SQL promises no order without an order by clause. Sorting on rowid gives the order of writing,
// and that order is part of what the tests expect.
QStringList flow(Db &db) { return rowsOf(db, "select * from [统计分析] order by rowid"); }
QStringList absent(Db &db) { return rowsOf(db, "select * from [会员最近来访] order by rowid"); }

// The totals as the window shows them.
QStringList shown(const BusinessTotals &t) {
    // The fifteen figures stand in a fixed order that the expected lists below repeat: payments
    // with their bonuses, sales with their total, lessons, lockers with their total, and cash
    // income last. Comparing the labels also checks the rounding to two decimals.
    return {moneyLabel(t.opening),     moneyLabel(t.renewal),      moneyLabel(t.topUp),
            moneyLabel(t.discount),    moneyLabel(t.cardSales),    moneyLabel(t.cashSales),
            moneyLabel(t.creditSales), moneyLabel(t.salesTotal()), QString::number(t.lessonsBought),
            QString::number(t.lessonsGiven), moneyLabel(t.lessonAmount), moneyLabel(t.rents),
            moneyLabel(t.deposits),    moneyLabel(t.lockerTotal()), moneyLabel(t.cashIncome())};
}
}  // namespace

TEST(PaymentClass, TheFirstFourCharactersOfTheNoteTellTheKind) {
    // The prefix decides and not the meaning of the words: 续费等级 gives Opening, while 交费等级 and 自定义续
    // give Renewal. Text after the fourth character is ignored. Three matching characters are too
    // few, and a space or letters in front spoil the match.
    const std::pair<const char *, PaymentClass> cases[] = {
        {"续费等级：年卡", PaymentClass::Opening}, {"续费等级", PaymentClass::Opening},
        {"交费等级：VIP卡", PaymentClass::Renewal}, {"会员交费", PaymentClass::TopUp},
        {"会员交费补录", PaymentClass::TopUp},      {"自定义续费", PaymentClass::Renewal},
        {"自定义续", PaymentClass::Renewal},        {"自定义", PaymentClass::None},
        {"续费等", PaymentClass::None},             {" 续费等级", PaymentClass::None},
        {"ab续费等级", PaymentClass::None},         {"", PaymentClass::None},
    };
    for (const auto &[note, kind] : cases) EXPECT_EQ(paymentClass(q(note)), kind) << note;
}

TEST(BusinessRange, TodayTheMonthSoFarOrTheDatesTyped) {
    const QDate first(2026, 12, 1), a(2026, 3, 4), b(2026, 3, 9);
    // The typed dates a and b are passed in all the calls but count for the custom period alone.
    // Today and the month are worked out from the day given as today.
    EXPECT_EQ(businessRange(BusinessPeriod::Today, kToday, a, b).from, kToday);
    EXPECT_EQ(businessRange(BusinessPeriod::Month, kToday, a, b).from, QDate(2026, 12, 1));
    EXPECT_EQ(businessRange(BusinessPeriod::Month, first, a, b).to, first);  // the 1st: that day alone
    const DayRange custom = businessRange(BusinessPeriod::Custom, kToday, a, b);
    EXPECT_EQ(custom.from, a);
    EXPECT_EQ(custom.to, b);
    // The text for today is a single date, while the month is written with both its ends.
    EXPECT_EQ(businessRangeText(BusinessPeriod::Today, {kToday, kToday}), q("2026-12-21"));
    EXPECT_EQ(businessRangeText(BusinessPeriod::Month, {first, kToday}), q("2026-12-01 至 2026-12-21"));
    // A refusal tests as false when the range is acceptable; otherwise its text is the message for
    // the user.
    EXPECT_FALSE(businessRangeRefusal(BusinessPeriod::Custom, custom));
    EXPECT_EQ(businessRangeRefusal(BusinessPeriod::Custom, {b, a}).text, q("开始日期不能大于结束日期！"));
}

// The rows sit on the edges of two neighbouring days: a sale at 23:59:59 today, a payment at 0:00
// yesterday, and others one second before or exactly after the two days. An end of the range that
// is off by a moment changes a total by an amount such as 9999 or 7777, which is easy to
// recognise.
class BusinessFigures : public test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // A day of one renewal, one top-up with a bonus and one sale…
        pay(db(), at(kToday, 9), "续费等级：年卡", 1000, 1000);
        pay(db(), at(kToday, 10), "会员交费", 600, 500);
        sale(db(), at(kToday, 11), 0, 80, 0);
        sale(db(), at(kToday, 23, 59, 59), 0, 0, 50);
        // … and the day before: a custom renewal with a bonus, a renewal, a
        // card sale and a card return, lessons, a rental and a return.
        const QDate y = kToday.addDays(-1);
        pay(db(), at(y, 0), "自定义续费", 300, 295);
        pay(db(), at(y, 12), "交费等级：季卡", 900, 900);
        sale(db(), at(y, 12), 120.5, 0, 0);
        // The return lowers the card sales of that day to 120.50 − 20.25 = 100.25.
        sale(db(), at(y, 13), -20.25, 0, 0);
        package(db(), y, "购买", 10, 2000);
        package(db(), y, "赠送", 2, 0);
        locker(db(), at(y, 14), "租用", 120, 50);
        locker(db(), at(y, 15), "退柜", 0, -50);
        // Outside both days.
        pay(db(), at(kToday.addDays(1), 0), "续费等级：年卡", 7777, 7777);
        sale(db(), at(kToday.addDays(-2), 23, 59, 59), 0, 9999, 0);
        package(db(), kToday.addDays(1), "购买", 99, 99);
    }
};

TEST_F(BusinessFigures, EachKindIsSummedAndTheCashIncomeCountsWhatWasPaid) {
    struct Case {
        const char *what;
        DayRange range;
        QStringList labels;
    };
    // Today's cash income is 1000 + 500 + 80 = 1580: the top-up counts with the 500 paid and the
    // credit card sale of 50 is left out. For the day before it is 300 + 900 + 2000 + 120 = 3320,
    // without the card sales of 100.25. Both days together give the sum, 4900. A day without rows
    // must give zeros and not blanks.
    const Case cases[] = {
        {"a renewal, a top-up and a sale: a bonus is no cash",
         {kToday, kToday},
         {q("1000.00元"), q("0.00元"), q("600.00元"), q("100.00元"), q("0.00元"), q("80.00元"), q("50.00元"),
          q("130.00元"), q("0"), q("0"), q("0.00元"), q("0.00元"), q("0.00元"), q("0.00元"), q("1580.00元")}},
        {"the day before: a custom renewal's fee is a renewal's and cash, a return takes its deposit back",
         {kToday.addDays(-1), kToday.addDays(-1)},
         {q("0.00元"), q("1200.00元"), q("0.00元"), q("5.00元"), q("100.25元"), q("0.00元"), q("0.00元"),
          q("100.25元"), q("10"), q("2"), q("2000.00元"), q("120.00元"), q("0.00元"), q("120.00元"),
          q("3320.00元")}},
        {"both days",
         {kToday.addDays(-1), kToday},
         {q("1000.00元"), q("1200.00元"), q("600.00元"), q("105.00元"), q("100.25元"), q("80.00元"), q("50.00元"),
          q("230.25元"), q("10"), q("2"), q("2000.00元"), q("120.00元"), q("0.00元"), q("120.00元"),
          q("4900.00元")}},
        {"a day with nothing", {kToday.addDays(-5), kToday.addDays(-5)},
         {q("0.00元"), q("0.00元"), q("0.00元"), q("0.00元"), q("0.00元"), q("0.00元"), q("0.00元"), q("0.00元"),
          q("0"), q("0"), q("0.00元"), q("0.00元"), q("0.00元"), q("0.00元"), q("0.00元")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both algorithms are held against the same written figures and not against each other, so
        // a mistake they share would still be seen.
        EXPECT_EQ(shown(businessTotals(db(), c.range)), c.labels);
        EXPECT_EQ(shown(perrow::businessTotals(db(), c.range)), c.labels);
    }
}

// Five visits lie within the range and one lies just outside each end. A003 has a member row
// without a sex and X999 has no member row at all, two cases the flow by sex must keep apart.
class VisitFigures : public test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        test::addMember(db(), q("A001"), {{q("性别"), q("男")}});
        test::addMember(db(), q("A002"), {{q("性别"), q("女")}});
        test::addMember(db(), q("A003"));  // no sex recorded
        // X999's member was deleted since.
        visit(db(), "A001", "年卡", at(QDate(2024, 12, 31), 23, 59, 59));  // the day before the range
        visit(db(), "A001", "年卡", at(from, 0));
        visit(db(), "A002", "次卡", at(QDate(2026, 1, 10), 9));
        visit(db(), "A003", "年卡", at(QDate(2026, 1, 10), 23, 59, 59));
        visit(db(), "X999", "季卡", at(QDate(2026, 2, 1), 0));
        visit(db(), "A001", "次卡", at(to, 23, 59, 59));
        visit(db(), "A002", "次卡", at(to.addDays(1), 0));  // the day after
    }
    // The range runs over a year's end, so January falls in it twice. SetUp uses both dates for
    // the visits at its edges, so moving them moves those visits along.
    const QDate from{2025, 1, 15}, to{2026, 2, 2};
};

TEST_F(VisitFigures, TheFlowCountsEachVisitOnceUnderItsKeyInTheOrderKeysFirstCame) {
    // The type is the one written on the visit: A001 counts once under 年卡 and once under 次卡. By
    // sex, A003 comes under an empty key and X999, whose member is gone, under 保密. Each of the
    // four lists adds up to the five visits in the range.
    const std::pair<FlowKind, QStringList> cases[] = {
        {FlowKind::ByDay, {q("2025-01-15|1"), q("2026-01-10|2"), q("2026-02-01|1"), q("2026-02-02|1")}},
        {FlowKind::ByMonth, {q("01月|3"), q("02月|2")}},  // January of both years together
        {FlowKind::ByType, {q("年卡|2"), q("次卡|2"), q("季卡|1")}},
        {FlowKind::BySex, {q("男|2"), q("女|1"), q("|1"), q("保密|1")}},
    };
    for (const auto &[kind, rows] : cases) {
        SCOPED_TRACE(int(kind));
        // The result is the number of keys written and not of visits: by day it is 4 for five
        // visits.
        EXPECT_EQ(buildVisitFlow(db(), kind, from, to), rows.size());
        EXPECT_EQ(flow(db()), rows);
        // The second algorithm writes to the same table, so it has to replace the rows of the
        // first. Adding to them would double the list or its counts.
        perrow::visitFlow(db(), kind, from, to);
        EXPECT_EQ(flow(db()), rows);
    }
    // A range without visits must still empty the table, which holds the last flow from the loop
    // above.
    EXPECT_EQ(buildVisitFlow(db(), FlowKind::ByDay, QDate(2026, 5, 1), QDate(2026, 5, 31)), 0);
    EXPECT_TRUE(flow(db()).isEmpty());
}

TEST_F(VisitFigures, OnlyTheLastVisitTellsHowLongAMemberHasBeenAway) {
    Db &d = db();
    // This member alone has a type, a landline and a joining date. The rows of the others show
    // that missing fields stay blank.
    test::addMember(d, q("B001"), {{q("会员类型"), q("年卡")}, {q("固定电话"), q("010-1")}, {q("加入时间"), QDate(2025, 3, 1)}});
    test::addMember(d, q("B002"));
    test::addMember(d, q("B003"));
    test::addMember(d, q("B004"));  // never came
    // The limit is a whole day: 30 days before 2026-12-21 is 2026-11-21, and a last visit at its
    // final second still counts as being away. B003 came one second later, at 0:00 on the 22nd,
    // and is not listed.
    visit(d, "B001", "年卡", at(kToday.addDays(-30), 23, 59, 59));  // on the day 30 days ago: listed
    visit(d, "B002", "年卡", at(kToday.addDays(-40), 8));            // 40 days ago, and today: not
    visit(d, "B002", "年卡", at(kToday, 8));
    visit(d, "B003", "年卡", at(kToday.addDays(-29), 0));            // the day after
    // The cells are card, name, type, last visit, landline, mobile and joining date. The type is
    // the member's and not the visit's, so A001 shows none although its visits have one. X999 has
    // visits but no member row and does not appear.
    const QStringList away30{q("A001|会员A001||2026-02-02 23:59:59||139A001|"),
                             q("A002|会员A002||2026-02-03 00:00:00||139A002|"),
                             q("A003|会员A003||2026-01-10 23:59:59||139A003|"),
                             q("B001|会员B001|年卡|2026-11-21 23:59:59|010-1|139B001|2025-03-01 00:00:00")};
    // With 0 days the limit is today, so everyone with a visit is listed: B002 and B003 join the
    // first four, and B004, who never came, stays out. The huge count comes last and must also
    // clear the six rows left in the table.
    const std::pair<int, QStringList> cases[] = {
        {30, away30},
        {0, away30 + QStringList{q("B002|会员B002||2026-12-21 08:00:00||139B002|"),
                                 q("B003|会员B003||2026-11-22 00:00:00||139B003|")}},
        {999999999, {}},  // before the first of year 1: nobody
    };
    for (const auto &[days, expected] : cases) {
        SCOPED_TRACE(days);
        EXPECT_EQ(buildAbsentMembers(d, days, kToday), expected.size());
        EXPECT_EQ(absent(d), expected);  // in card order
        // For the huge count buildAbsentMembers alone is checked; the per-row algorithm is not run
        // for it.
        if (days != 999999999) {
            perrow::absentMembers(d, days, kToday);
            EXPECT_EQ(absent(d), expected);
        }
    }
}

// Keys are looked up in 统计分析 without regard to case: "M" and "m" are
// one bar, under the spelling of the visit that came first.
TEST_F(VisitFigures, KeysThatDifferOnlyInCaseAreOneBarUnderTheirFirstSpelling) {
    Db &d = db();
    // The fixture's visits would add keys and counts of their own, so the table is emptied first.
    // Its members stay, but without visits they have no part in the flow.
    d.exec(q("delete from [会员登记]"));
    test::addMember(d, q("C001"), {{q("性别"), q("f")}});
    test::addMember(d, q("C002"), {{q("性别"), q("F")}});
    test::addMember(d, q("C003"), {{q("性别"), q("M")}});
    // This visit sets both spellings, VIP and F. C001 with its small f was added as a member
    // earlier, but it is the order of the visits that counts.
    visit(d, "C002", "VIP", at(from, 9));
    visit(d, "C001", "vip", at(from, 10));
    visit(d, "C003", "Vip", at(from.addDays(1), 9));
    visit(d, "C001", "vip", at(from.addDays(2), 9));
    // The types arrive as VIP, vip, Vip and vip and make one key with 4. The sexes arrive as F, f,
    // M and f, which gives 3 and 1.
    const std::pair<FlowKind, QStringList> cases[] = {
        {FlowKind::ByType, {q("VIP|4")}},
        {FlowKind::BySex, {q("F|3"), q("M|1")}},
    };
    for (const auto &[kind, rows] : cases) {
        SCOPED_TRACE(int(kind));
        // The per-row algorithm goes first here, the other way round from the flow test above, so
        // each algorithm is also seen replacing the other's rows.
        perrow::visitFlow(d, kind, from, to);
        EXPECT_EQ(flow(d), rows);
        EXPECT_EQ(buildVisitFlow(d, kind, from, to), rows.size());
        EXPECT_EQ(flow(d), rows);
    }
}

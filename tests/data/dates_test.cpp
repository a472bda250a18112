// The days the program stores, and every rule that stores a date it is given
// or moves one by a day count: a day the stored form cannot hold is refused
// with the rule's text before anything is written; the first and last days
// are stored and read back as they were.
#include "coaching/coaching.h"
#include "data/dates.h"
#include "exchange/exchange.h"
#include "frontdesk/checkin.h"
#include "lockers/lockerrental.h"
#include "members/leave.h"
#include "members/memberchanges.h"
#include "members/memberentry.h"
#include "members/renewal.h"
#include "reminders/eventreminders.h"
#include "support/fixtures.h"

#include <climits>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
// A local copy gives the table rows below a short name and keeps them on the same day the fixtures
// use.
const QDate kToday = test::kToday;
// The moment handed to rules that take a date and time rather than a day; it lies on kToday, so
// both forms agree on the current day.
const QDateTime kNow(kToday, QTime(10, 30));

// Everything a table holds, to tell that a refused rule wrote nothing.
QString contents(Db &db, const QStringList &tables) {
    // Rows are read in rowid order, so two calls on unchanged tables give equal text. The bar
    // after each value keeps neighbours apart: "ab","c" and "a","bc" would otherwise join to the
    // same string.
    QString out;
    for (const QString &table : tables)
        for (const Row &r : db.query(q("select * from [") + table + q("] order by rowid")).rows)
            for (const QVariant &v : r.values()) out += v.toString() + QLatin1Char('|');
    return out;
}

// Reads the first column of the first row as a day. With no row it gives an invalid QDate, so a
// rule that stored nothing fails the comparison with an expected day and first() is not called on
// an empty result.
QDate storedDate(Db &db, const QString &sql) {
    const Rows r = db.query(sql);
    return r.empty() ? QDate() : parseDate(r.first().at(0));
}
}  // namespace

// Fixture with one record for each kind of rule: A1 has an expiry, a rented locker and a lesson
// package, R1 is free to rent or take leave, and L1 has a leave to end. The tests name these cards
// in their read-back statements, so changing a card here means changing those too.
class StoredDates : public test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        test::addCardType(db(), q("年卡"), 0, 365);
        // The expiry 100 days ahead is repeated as expiry in the day-count test, which works out
        // its limits from it; the two must stay equal.
        test::addMember(db(), q("A1"), {{q("会员类型"), q("年卡")}, {q("开卡日期"), kToday.addDays(-10)},
                                        {q("到期日期"), kToday.addDays(100)}});
        test::addMember(db(), q("R1"), {{q("会员类型"), q("年卡")}});  // rents no locker
        test::addMember(db(), q("L1"), {{q("会员类型"), q("年卡")}});  // no expiry a leave would move
        freeLocker = test::addLocker(db(), q("G1"));
        // The rental row goes in before its locker, because the locker stores that row's id. The
        // lastInsertId() argument below is evaluated before addLocker runs its own insert, so it
        // still names the rental.
        test::insertRow(db(), q("衣柜出租"), {{q("会员卡号"), q("A1")}, {q("衣柜编号"), q("G2")},
                                               {q("出租状态"), kRentalRow}, {q("起始日期"), kToday},
                                               {q("截止日期"), kToday.addDays(10)}});
        rentedLocker = test::addLocker(db(), q("G2"), 50,
                                       {{q("状态"), q("已租")}, {q("会员卡号"), q("A1")},
                                        {q("到期日期"), kToday.addDays(10)}, {q("出租编号"), db().lastInsertId()}});
        // This leave starts tomorrow, which is why EndLeave cannot be given the first stored day:
        // that day lies before the start.
        test::insertRow(db(), q("会员请假"), {{q("会员卡号"), q("L1")}, {q("请假日期"), kToday},
                                               {q("开始日期"), kToday.addDays(1)}, {q("结束日期"), kToday.addDays(10)}});
        leave = db().lastInsertId();
        package = test::addLessonPackage(db(), q("A1"), 5);
    }
    // Row ids filled in by SetUp. The rule lambdas read them through this when they are called.
    qint64 freeLocker = 0, rentedLocker = 0, leave = 0, package = 0;
};

// Checks the limits themselves, first by day and then by day plus count. The tests below rely on
// kFirstStoredDate and kLastStoredDate being the outermost days accepted.
TEST_F(StoredDates, TheStoredDaysAreTheDateFieldsDays) {
    EXPECT_FALSE(storableDate(QDate()));
    EXPECT_FALSE(storableDate(QDate(1752, 9, 14)));  // the date fields' empty day
    EXPECT_TRUE(storableDate(kFirstStoredDate));
    EXPECT_TRUE(storableDate(kLastStoredDate));
    // Both this day and the one in year -5 are valid to QDate, so testing isValid() alone would
    // let them through. Neither has the four-digit year of the stored form.
    EXPECT_FALSE(storableDate(QDate(10000, 1, 1)));
    EXPECT_FALSE(storableDate(QDate(-5, 1, 1)));
    // daysTo gives the exact count that lands on the limit, so this pair and the next pin each end
    // to the day: the count itself fits, one more day in the same direction does not.
    EXPECT_TRUE(storableDate(kToday, kToday.daysTo(kLastStoredDate)));
    EXPECT_FALSE(storableDate(kToday, kToday.daysTo(kLastStoredDate) + 1));
    EXPECT_TRUE(storableDate(kToday, kToday.daysTo(kFirstStoredDate)));
    EXPECT_FALSE(storableDate(kToday, kToday.daysTo(kFirstStoredDate) - 1));
    // Extreme counts must be refused without first being added to the date: LLONG_MAX plus any
    // positive day number overflows a 64-bit integer.
    for (const qint64 days : {qint64(INT_MAX), qint64(INT_MIN), LLONG_MAX, LLONG_MIN})
        EXPECT_FALSE(storableDate(kToday, days)) << days;
    // A count of zero does not rescue an invalid starting day.
    EXPECT_FALSE(storableDate(QDate(), 0));
}

// Runs each rule against days just outside and far outside the range, then against both end days.
// A new rule that stores a given date needs only a new entry in the table.
TEST_F(StoredDates, EveryRuleRefusesADateItCannotStoreAndStoresTheFirstAndLastDays) {
    // One rule and what to expect of it. The stored statement must find the row the rule wrote,
    // not one from the fixture, or the read-back would compare the wrong date.
    struct Rule {
        const char *name;
        std::function<Refusal(Db &, const QDate &)> store;
        QStringList tables;  // what it writes
        const char *stored;  // the date it wrote, read back
        const char *refusal, *control;
        bool firstDayFits = true;  // the first day passes the rule's other tests
    };
    // a long-term rental, or member entry's reservation, with the start or the end given
    const auto rental = [this](bool reserve, bool start) {
        // The flags are captured by value, because the returned function is called long after
        // rental's own parameters are gone.
        return [this, reserve, start](Db &db, const QDate &d) {
            // The end not under test sits at the far limit, so the tested day cannot break the
            // order of the two. Testing the start with the last day gives a rental that starts and
            // ends on that same day.
            const RentalInput in{freeLocker, q("R1"), RentalKind::LongTerm, start ? d : kFirstStoredDate,
                                 start ? kLastStoredDate : d, q("0"), {}, kNow};
            return reserve ? reserveLocker(db, in).refusal : rentLocker(db, in).refusal;
        };
    };
    // Builds an entry in which only the joining day varies, so a refusal can be put down to that
    // day. N1 is not in the fixture, which makes it a new card for addMember.
    const auto entry = [](const QDate &joined) {
        MemberEntry e;
        e.card = q("N1");
        e.name = q("新会员");
        e.type = q("年卡");
        e.joined = joined;
        e.visits = e.days = e.price = q("0");
        return e;
    };
    const Rule rules[] = {
        {"rentLocker start", rental(false, true), {q("衣柜出租"), q("衣柜设置"), q("会员信息")},
         "select [起始日期] from [衣柜出租] where [会员卡号]='R1'", "起始日期不正确！", "DateEdit1"},
        {"rentLocker end", rental(false, false), {q("衣柜出租"), q("衣柜设置"), q("会员信息")},
         "select [到期日期] from [衣柜设置] where [会员卡号]='R1'", "结束日期不正确！", "DateEdit2"},
        {"reserveLocker start", rental(true, true), {q("临时衣柜出租")},
         "select [起始日期] from [临时衣柜出租]", "起始日期不正确！", "DateEdit1"},
        {"renewLocker",
         [this](Db &db, const QDate &d) { return renewLocker(db, {rentedLocker, {}, d, q("0"), {}, kNow}).refusal; },
         {q("衣柜出租"), q("衣柜设置")}, "select [到期日期] from [衣柜设置] where [衣柜编号]='G2'", "截止日期不正确！",
         "DateEdit1"},
        {"adjustMember", [](Db &db, const QDate &d) { return adjustMember(db, q("A1"), {d, q("1"), q("1")}); },
         {q("会员信息")}, "select [到期日期] from [会员信息] where [会员卡号]='A1'", "到期日期不正确！", "DateEdit1"},
        {"RecordLeave start",
         [](Db &db, const QDate &d) {
             // R1 has no expiry date, so no leave length can push one out of range and only the
             // leave's own dates are tested.
             return RecordLeave(db, {q("R1"), {}, {}, {}, d, kLastStoredDate, {}, {}, kToday}).refusal;
         },
         {q("会员请假"), q("会员信息")}, "select [开始日期] from [会员请假] where [会员卡号]='R1'", "开始日期不正确！",
         "DateEdit1"},
        {"RecordLeave end",
         [](Db &db, const QDate &d) {
             return RecordLeave(db, {q("R1"), {}, {}, {}, kFirstStoredDate, d, {}, {}, kToday}).refusal;
         },
         {q("会员请假"), q("会员信息")}, "select [结束日期] from [会员请假] where [会员卡号]='R1'", "结束日期不正确！",
         "DateEdit2"},
        {"EndLeave", [this](Db &db, const QDate &d) { return EndLeave(db, leave, d, kToday).refusal; },
         {q("会员请假"), q("会员信息")}, "select [结束日期] from [会员请假] where [会员卡号]='L1'", "销假时间不正确！",
         "DateEdit1", false},  // not before the leave's start
        {"SaveEventReminder",
         [](Db &db, const QDate &d) {
             return SaveEventReminder(db, 0, {q("A1"), {}, {}, OneTimeEvent, {d, q("09:00:00"), {}, {}}, q("回访")})
                 .refusal;
         },
         {q("事件提醒")}, "select [提醒时间] from [事件提醒]", "提醒时间不正确！", "DateEdit1"},
        {"buyLessonPackage purchased",
         [](Db &db, const QDate &d) {
             // The fixture already holds a package for A1, so the read-back sorts by number
             // descending to get the row just bought.
             return buyLessonPackage(db, {q("A1"), q("王教练"), {}, q("100"), q("1"), false, d, {}, {}, {}}).refusal;
         },
         {q("购买私教")}, "select [购买日期] from [购买私教] order by [编号] desc", "购买日期不正确！", "DateEdit1"},
        {"buyLessonPackage valid until",
         [](Db &db, const QDate &d) {
             // The purchase day stays at kToday while the end runs from the first to the last
             // stored day, so an end earlier than the purchase is expected to be accepted too.
             return buyLessonPackage(db, {q("A1"), q("王教练"), {}, q("100"), q("1"), false, kToday, d, {}, {}})
                 .refusal;
         },
         {q("购买私教")}, "select [有效日期] from [购买私教] order by [编号] desc", "有效日期不正确！", "DateEdit2"},
        {"takeLessons",
         [this](Db &db, const QDate &d) { return takeLessons(db, {q("A1"), q("1"), package, d, {}, {}, kToday}).refusal; },
         {q("私教消费"), q("购买私教")}, "select [消费日期] from [私教消费]", "消费日期不正确！", "DateEdit1"},
        {"addMember", [entry](Db &db, const QDate &d) { return addMember(db, entry(d), q("超级用户"), kNow).refusal; },
         {q("会员信息"), q("会员充值")}, "select [加入时间] from [会员信息] where [会员卡号]='N1'", "加入时间不正确！",
         "DateEdit1"},
        {"modifyMember",
         [entry](Db &db, const QDate &d) {
             // The entry is pointed at the existing member A1, since this rule changes a row
             // instead of adding one.
             MemberEntry e = entry(d);
             e.card = q("A1");
             return modifyMember(db, e).refusal;
         },
         {q("会员信息")}, "select [加入时间] from [会员信息] where [会员卡号]='A1'", "加入时间不正确！", "DateEdit1"},
    };
    for (const Rule &r : rules) {
        // Two days with years outside the four-digit form, and the day right before the first
        // stored one, which would catch a limit set one day too early.
        for (const QDate &d : {QDate(10000, 1, 1), QDate(-5, 1, 1), kFirstStoredDate.addDays(-1)}) {
            Transaction undo(db());  // each case on the fixture as it was
            const QString before = contents(db(), r.tables);
            // The snapshot is taken first and compared after the call, so a rule that wrote one of
            // its tables before testing the date would be caught even though it returned the right
            // text.
            const Refusal refusal = r.store(db(), d);
            EXPECT_EQ(refusal.text, q(r.refusal)) << r.name << ' ' << d.year();
            EXPECT_EQ(refusal.control, q(r.control)) << r.name;
            EXPECT_EQ(contents(db(), r.tables), before) << r.name << ' ' << d.year();
        }
        for (const QDate &d : {kFirstStoredDate, kLastStoredDate}) {
            // EndLeave is the one entry with firstDayFits false; it is still tried with the last
            // day.
            if (d == kFirstStoredDate && !r.firstDayFits) continue;
            // Leaving the scope without a commit rolls back what the rule stored, including
            // anything it committed in a nested transaction, so the next day starts from the
            // fixture again.
            Transaction undo(db());
            EXPECT_EQ(r.store(db(), d).text, QString()) << r.name << ' ' << d.year();
            EXPECT_EQ(storedDate(db(), q(r.stored)), d) << r.name << ' ' << d.year();
        }
    }
}

// Here the date is reached by adding days, so the limit depends on the starting day. Each rule is
// tried one day past its limit, far past it, and exactly on it.
TEST_F(StoredDates, ADayCountThatTakesADatePastTheLastDayIsRefused) {
    const QDate expiry = kToday.addDays(100);  // A1's
    // from is the day the rule counts from; it must match what the rule really starts with, or the
    // exact-fit count would miss the last day.
    struct Rule {
        const char *name;
        std::function<QString(Db &, qint64 days)> add;  // the refusal text
        QDate from;
        const char *stored;  // the date moved, read back; none: kept on screen only
        const char *refusal;
    };
    const Rule rules[] = {
        {"CustomRenewal",
         [&](Db &db, qint64 days) {
             CustomRenewalInput in;
             in.common = {q("A1"), {}, q("年卡"), kToday.addDays(-10).toString(q("yyyy-MM-dd")),
                          expiry.toString(q("yyyy-MM-dd")), q("现金"), {}, q("超级用户"), kNow, false, {}};
             // The field is an int, so the count is clamped before the cast. The counts near the
             // limit are a few million at most and pass through unchanged.
             in.days = int(std::min<qint64>(days, INT_MAX));
             return CustomRenewal(db, in).refusal.text;
         },
         expiry, "select [到期日期] from [会员信息] where [会员卡号]='A1'", "输入的数值太大！"},
        {"OpenCardOnFirstVisit", [](Db &db, qint64 days) { return OpenCardOnFirstVisit(db, q("R1"), kToday, days).refusal; },
         kToday, "select [到期日期] from [会员信息] where [会员卡号]='R1'", "输入的数值太大！"},
        {"addMembershipLine",
         [&](Db &db, qint64 days) {
             // INT_MAX, 2147483647, becomes 999999999 here, which is still far past the last day;
             // the smaller counts are passed as they are.
             return addMembershipLine(db, QString::number(std::min<qint64>(days, 999999999)), LLONG_MAX, {1, 1}, expiry)
                 .refusal.text;
         },
         expiry, nullptr, "输入的数值太大！"},
    };
    for (const Rule &r : rules) {
        // From 9999-12-30, for example, with 9999-12-31 as the last day, daysTo gives 1 and the
        // refused count is 2.
        for (const qint64 days : {qint64(INT_MAX), r.from.daysTo(kLastStoredDate) + 1}) {
            Transaction undo(db());
            const QString before = contents(db(), {q("会员信息"), q("会员充值"), q("临时兑换商品")});
            EXPECT_EQ(r.add(db(), days), q(r.refusal)) << r.name << ' ' << days;
            EXPECT_EQ(contents(db(), {q("会员信息"), q("会员充值"), q("临时兑换商品")}), before) << r.name;
        }
        // The exact count must be accepted, which shows the refusals above come from the limit and
        // not from some other fault in the input.
        Transaction undo(db());
        EXPECT_EQ(r.add(db(), r.from.daysTo(kLastStoredDate)), QString()) << r.name;
        // A rule without a read-back statement is checked by its empty refusal text alone.
        if (r.stored) {
            EXPECT_EQ(storedDate(db(), q(r.stored)), kLastStoredDate) << r.name;
        }
    }
    // A renewal proposes no end past the last day.
    EXPECT_EQ(proposedRenewalEnd(QDate(9999, 11, 1), kToday), kLastStoredDate);
}

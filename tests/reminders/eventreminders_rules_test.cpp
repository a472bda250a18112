/*
 * Calls the reminder rules directly on a test database, without a window. Time fields are first
 * turned into the text a kind stores, and that text is what saving writes to 事件提醒 and what the
 * queries later compare and list. Queries put their rows in 临时事件提醒, while the front desk's list
 * for one member lives in 会员提醒, and the tests read these tables back to see the effect. Today is
 * passed in as a fixed date, so expected days can be counted by hand. Bad input comes back as a
 * refusal holding a message and the name of a control, with the tables left as they were.
 */
#include "reminders/eventreminders.h"

#include "data/korvtdm.h"
#include "support/fixtures.h"

using namespace yoga;
using test::kToday;  // 2026-12-21

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// Keeps the order of the query's rows, so the SQL needs an order by wherever the result is
// compared with a list.
QStringList column(Db &db, const QString &sql, const QString &name) {
    QStringList out;
    for (const Row &r : db.query(sql).rows) out << r.str(name);
    return out;
}
}  // namespace

// Days and months are padded to two digits, as 5 becomes 05, but a time must already be complete:
// 8:00:00 is refused.
TEST(EventReminderTimes, EachKindWritesItsFormAndRefusesWhatNoClockOrYearHas) {
    // The control depends on the kind as well as the fault. A bad time goes back to MaskEdit1 to
    // MaskEdit4 for one-time, daily, monthly and yearly in turn. A yearly date with month 13 goes
    // back to the month's ComboBox3, but 04-31 to the day's ComboBox4, because the month itself is
    // valid.
    struct Case {
        EventKind kind;
        ReminderTimeFields fields;
        QString text;     // empty: refused
        QString control;  // the field the refusal goes back to
    } cases[] = {
        {YearlyEvent, {{}, q("09:30:00"), q("03"), q("12")}, q("03-12 09:30:00"), {}},
        {MonthlyEvent, {{}, q("08:00:00"), {}, q("5")}, q("05 08:00:00"), {}},
        {DailyEvent, {{}, q("08:00:00"), {}, {}}, q("08:00:00"), {}},
        {OneTimeEvent, {kToday, q("23:59:59"), {}, {}}, q("2026-12-21 23:59:59"), {}},
        {OneTimeEvent, {kToday, q("00:00:00"), {}, {}}, q("2026-12-21 00:00:00"), {}},
        {YearlyEvent, {{}, q("08:00:00"), q("02"), q("29")}, q("02-29 08:00:00"), {}},  // falls on 02-28 in other years
        {MonthlyEvent, {{}, q("08:00:00"), {}, q("31")}, q("31 08:00:00"), {}},          // due in months with a 31st
        {DailyEvent, {{}, q("25:61:00"), {}, {}}, {}, q("MaskEdit2")},
        {DailyEvent, {{}, q("24:00:00"), {}, {}}, {}, q("MaskEdit2")},
        {OneTimeEvent, {kToday, q("08:30:"), {}, {}}, {}, q("MaskEdit1")},  // left incomplete
        {MonthlyEvent, {{}, q("08:00:60"), {}, q("05")}, {}, q("MaskEdit3")},
        {YearlyEvent, {{}, q("8:00:00"), q("03"), q("12")}, {}, q("MaskEdit4")},
        {MonthlyEvent, {{}, q("08:00:00"), {}, q("32")}, {}, q("ComboBox2")},
        {MonthlyEvent, {{}, q("08:00:00"), {}, q("")}, {}, q("ComboBox2")},
        {MonthlyEvent, {{}, q("08:00:00"), {}, q("00")}, {}, q("ComboBox2")},
        {YearlyEvent, {{}, q("08:00:00"), q("02"), q("30")}, {}, q("ComboBox4")},
        {YearlyEvent, {{}, q("08:00:00"), q("04"), q("31")}, {}, q("ComboBox4")},
        {YearlyEvent, {{}, q("08:00:00"), q("13"), q("01")}, {}, q("ComboBox3")},
        {YearlyEvent, {{}, q("08:00:00"), q("00"), q("01")}, {}, q("ComboBox3")},
    };
    for (const Case &c : cases) {
        // Names the failing case by its time, month and day; the kind is not part of it.
        const std::string what = c.fields.time.toStdString() + " " + c.fields.month.toStdString() + "-" +
                                 c.fields.day.toStdString();
        const ReminderTimeText t = reminderTimeText(c.kind, c.fields);
        EXPECT_EQ(t.text, c.text) << what;
        if (c.text.isEmpty()) {
            EXPECT_EQ(t.refusal.text, q("提醒时间不正确！")) << what;
            EXPECT_EQ(t.refusal.control, c.control) << what;
            // A refused case has no text that could be split into fields again.
            continue;
        }
        // A refusal converts to true when there is one, so false here means the input was
        // accepted.
        EXPECT_FALSE(t.refusal) << what;
        // what the entry shows of a stored text writes the same text again
        EXPECT_EQ(reminderTimeText(c.kind, splitReminderTime(c.kind, t.text)).text, t.text) << what;
    }
}

class EventReminders : public test::DataTest {};

TEST_F(EventReminders, SavingAddsOrChangesOneRowWithTheStoredMemberAndTrimmedContent) {
    // The stored name and type differ from those in the input below, which shows which of the two
    // the saved row takes.
    test::addMember(db(), q("M1"), {{q("会员姓名"), q("张三")}, {q("会员类型"), q("年卡")}});
    EventReminderInput in{q("M1"), q("旧名"), q("旧卡"), MonthlyEvent, {{}, q("08:00:00"), {}, q("5")}, q("  回访\n")};
    // An id of 0 adds a row; a later call with the returned id changes that row.
    const EventReminderSaved added = SaveEventReminder(db(), 0, in);
    ASSERT_FALSE(added.refusal);
    Rows rows = db().query(q("select * from [事件提醒]"));
    ASSERT_EQ(rows.size(), 1);
    const Row &r = rows.first();
    EXPECT_EQ(r.integer(q("编号")), added.id);
    EXPECT_EQ(r.str(q("会员姓名")), q("张三"));  // as stored, not as the label showed him
    EXPECT_EQ(r.str(q("会员类型")), q("年卡"));
    // The kind is stored as its number, so the order of the EventKind values is part of the data
    // format.
    EXPECT_EQ(r.integer(q("提醒类型")), 2);
    EXPECT_EQ(r.str(q("提醒时间")), q("05 08:00:00"));
    EXPECT_EQ(r.str(q("提醒内容")), q("回访"));

    // A change of kind writes the new kind's form; the card stays.
    in.kind = YearlyEvent;
    // The fields are date, time, month and day in that order. With the kind now yearly, 12 and 25
    // become 12-25 in front of the time, replacing the monthly form 05 08:00:00.
    in.time = {{}, q("09:30:00"), q("12"), q("25")};
    in.content = q("生日礼物");
    EXPECT_EQ(SaveEventReminder(db(), added.id, in).id, added.id);
    rows = db().query(q("select * from [事件提醒]"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().str(q("会员卡号")), q("M1"));
    EXPECT_EQ(rows.first().integer(q("提醒类型")), 3);
    EXPECT_EQ(rows.first().str(q("提醒时间")), q("12-25 09:30:00"));

    // Refused input writes nothing; an empty content is said first.
    in.content = q(" \n ");
    // Both the content and the time are wrong now, so the refusal shows which is checked first.
    in.time.time = q("25:61:00");
    EventReminderSaved refused = SaveEventReminder(db(), 0, in);
    EXPECT_EQ(refused.refusal.text, q("提醒内容不能为空！"));
    EXPECT_EQ(refused.refusal.control, q("Memo1"));
    in.content = q("x");
    // The content is valid here and the time still 25:61:00, so the second check refuses. An
    // existing id is used to show that a refused change leaves its row alone.
    refused = SaveEventReminder(db(), added.id, in);
    EXPECT_EQ(refused.refusal.text, q("提醒时间不正确！"));
    // The kind is still yearly from the change above, so a valid time does not help a 30th of
    // February.
    in.time = {{}, q("09:00:00"), q("02"), q("30")};
    EXPECT_TRUE(SaveEventReminder(db(), 0, in).refusal);
    rows = db().query(q("select * from [事件提醒]"));
    // Three refused saves, two adding and one changing, have left the single row with its earlier
    // content.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().str(q("提醒内容")), q("生日礼物"));

    // A card no longer stored keeps the name and type the window had.
    in = {q("GONE"), q("李四"), q("次卡"), DailyEvent, {{}, q("07:00:00"), {}, {}}, q("电话")};
    // No member GONE was added, so there is no stored name or type to prefer over the input's.
    const qint64 gone = SaveEventReminder(db(), 0, in).id;
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [事件提醒] where [编号]=:id and [会员姓名]='李四' and "
                                   "[会员类型]='次卡'"),
                           {{q("id"), gone}}),
              1);
}

TEST_F(EventReminders, TheFrontDeskDeletesEveryReminderOfTheMemberWithThatTimeAndContent) {
    for (const QString &kind : {q("生日提醒"), q("会员到期提醒"), q("衣柜到期提醒")})
        EXPECT_EQ(deskReminderDeletable(kind).text, q("该类型的提醒不能删除！")) << kind.toStdString();
    // The kinds that can be deleted are those stored as event reminders; the three refused above
    // are derived from birthdays and expiry dates.
    for (const QString &kind : {q("一次性提醒"), q("每天提醒"), q("每月提醒"), q("每年提醒")})
        EXPECT_FALSE(deskReminderDeletable(kind)) << kind.toStdString();

    // The birthday falls on kToday, which puts one derived row into the list beside the event
    // reminders.
    test::addMember(db(), q("M1"), {{q("会员生日"), q("12-21")}});
    // Near misses surround the target: a longer text with the same start, and a pair differing in
    // case alone. They show that the content is compared whole and with its case.
    for (const char *content : {"回访", "回访", "回访2", "Call", "call"})
        test::addEventReminder(db(), q("M1"), 1, q("08:00:00"), q(content));
    // The same time and content for another member, which the deletion for M1 must leave in place.
    test::addEventReminder(db(), q("M2"), 1, q("08:00:00"), q("回访"));
    BuildMemberReminders(db(), q("M1"), {3, 7, 3}, kToday);
    // One birthday and M1's five daily reminders make six; M2's reminder is not in M1's list.
    ASSERT_EQ(test::scalar(db(), q("select count(*) from [会员提醒]")), 6);

    // The result is the number of reminders deleted, here both identical ones, since time and
    // content cannot tell them apart.
    EXPECT_EQ(DeleteDeskEventReminders(db(), q("M1"), q("08:00:00"), q("回访")), 2);
    EXPECT_EQ(DeleteDeskEventReminders(db(), q("M1"), q("08:00:00"), q("Call")), 1);
    const QString events = q("select * from [事件提醒] order by [编号]");
    // Six reminders less the three deleted leave two of M1's and the one of M2.
    EXPECT_EQ(column(db(), events, q("提醒内容")), (QStringList{q("回访2"), q("call"), q("回访")}));
    EXPECT_EQ(column(db(), events, q("会员卡号")), (QStringList{q("M1"), q("M1"), q("M2")}));
    // The built list must lose the same three rows, 6 - 3 = 3, or the front desk would go on
    // showing deleted reminders. Its birthday row stays.
    EXPECT_EQ(column(db(), q("select * from [会员提醒] order by rowid"), q("提醒内容")),
              (QStringList{q("会员生日提醒"), q("回访2"), q("call")}));
}

// Shares one set of members, lockers and reminders, placed just inside and just outside the limits
// the queries use.
class ReminderQueries : public test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Each of these day counts is below the 7 days to A2's birthday and at least the 2 days
        // left on locker L1, so a query for everything leaves out the first and lists the second.
        test::setReminderDays(db(), 3, 5, 2);
        test::addMember(db(), q("A1"), {{q("会员类型"), q("年卡")}, {q("会员生日"), q("12-21")},
                                        {q("到期日期"), kToday.addDays(3)}});
        // A2's birthday is exactly 7 days after kToday and the card expired 10 days before it: the
        // far end of the birthday range, and a card already past its date.
        test::addMember(db(), q("A2"), {{q("会员生日"), q("12-28")}, {q("到期日期"), kToday.addDays(-10)}});
        // The birthday is 8 days off, one past the widest birthday query here. The card expires
        // tomorrow, yet the disabled status keeps it out of the expiry list.
        test::addMember(db(), q("A3"), {{q("会员生日"), q("12-29")}, {q("会员状态"), q("禁用")},
                                        {q("到期日期"), kToday.addDays(1)}});
        test::addMember(db(), q("A4"));
        test::addMember(db(), q("A5"), {{q("会员生日"), q("02-29")}});
        // Two days remain on this rental, so a limit of 2 lists it and a limit of 1 does not.
        test::addLocker(db(), q("L1"), 50, {{q("状态"), q("已租")}, {q("会员卡号"), q("A2")},
                                            {q("会员姓名"), q("会员A2")}, {q("到期日期"), kToday.addDays(2)}});
        // Expires today, but as a temporary rental it stays out of the locker list.
        test::addLocker(db(), q("L2"), 50, {{q("状态"), q("已租")}, {q("会员卡号"), q("A1")}, {q("临时出租"), -1},
                                            {q("到期日期"), kToday}});
        // Has an expiry date but is not set as rented, so the date alone must not list it.
        test::addLocker(db(), q("L3"), 50, {{q("到期日期"), kToday}});
        test::addEventReminder(db(), q("A1"), 0, q("2025-06-01 08:00:00"), q("去年"));
        test::addEventReminder(db(), q("A1"), 0, q("2026-12-21 08:00:00"), q("今天"));
        // One second separates this row from the next, so a query ending at 12:00:00 shows that
        // the end is included and nothing after it.
        test::addEventReminder(db(), q("A2"), 1, q("12:00:00"), q("正午"));
        test::addEventReminder(db(), q("A2"), 1, q("12:00:01"), q("正午过后"));
        test::addEventReminder(db(), q("A1"), 2, q("25 09:00:00"), q("月末"));
        test::addEventReminder(db(), q("A1"), 2, q("05 09:00:00"), q("月初"));
        test::addEventReminder(db(), q("A2"), 3, q("12-25 09:00:00"), q("圣诞"));
        test::addEventReminder(db(), q("A2"), 3, q("01-05 09:00:00"), q("新年"));
        // Kind 7 matches none of the four kinds. It appears just in the query for everything, last
        // and with an empty type.
        test::addEventReminder(db(), q("A2"), 7, q("09:00:00"), q("坏类型"));
    }
    // Each result row as card|kind|time|content, in the table's order.
    QStringList result() {
        QStringList out;
        for (const Row &r : db().query(q("select * from [临时事件提醒] order by rowid")).rows)
            out << QStringList{r.str(q("会员卡号")), r.str(q("提醒类型")), r.str(q("提醒时间")), r.str(q("提醒内容"))}.join(
                       QLatin1Char('|'));
        return out;
    }
};

TEST_F(ReminderQueries, EachTypeListsItsRowsInTheOrderOfTheirSources) {
    ReminderQueryInput all;  // its number fields play no part
    // If this number were used, A2's birthday 7 days ahead would be listed; the expected rows
    // leave it out because the settings' days count instead.
    all.days = 999;
    // Builds an input of one type and lets the caller set what that type reads; the other fields
    // keep their defaults.
    const auto with = [](ReminderQuery type, auto set) {
        ReminderQueryInput i;
        i.type = type;
        set(i);
        return i;
    };
    struct Case {
        const char *what;
        ReminderQueryInput in;
        // Kept per case because the leap-day birthday has to be looked at from 28 February 2027.
        QDate today;
        QStringList rows;
    } cases[] = {
        {"birthday today", with(ReminderQuery::Birthdays, [](auto &i) { i.days = 0; }), kToday,
         {q("A1|生日提醒|12-21|会员生日提醒")}},
        {"birthdays within 7 days, disabled members too",
         with(ReminderQuery::Birthdays, [](auto &i) { i.days = 7; }), kToday,
         {q("A1|生日提醒|12-21|会员生日提醒"), q("A2|生日提醒|12-28|会员生日提醒")}},
        {"02-29 on the 28th of a common year", with(ReminderQuery::Birthdays, [](auto &i) { i.days = 0; }),
         QDate(2027, 2, 28), {q("A5|生日提醒|02-29|会员生日提醒")}},
        {"card expiry, expired cards included", with(ReminderQuery::CardExpiry, [](auto &i) { i.days = 3; }), kToday,
         {q("A1|会员到期提醒|2026-12-24|会员到期提醒"), q("A2|会员到期提醒|2026-12-11|会员到期提醒")}},
        {"locker expiry, no temporary rental", with(ReminderQuery::LockerExpiry, [](auto &i) { i.days = 2; }), kToday,
         {q("A2|衣柜到期提醒|2026-12-23|衣柜到期提醒")}},
        {"locker expiry beyond the days", with(ReminderQuery::LockerExpiry, [](auto &i) { i.days = 1; }), kToday, {}},
        {"one-time, today", with(ReminderQuery::OneTime, [](auto &i) { i.from = i.to = kToday; }), kToday,
         {q("A1|一次性提醒|2026-12-21 08:00:00|今天")}},
        {"one-time over two years",
         with(ReminderQuery::OneTime, [](auto &i) { i.from = QDate(2025, 1, 1), i.to = kToday; }), kToday,
         {q("A1|一次性提醒|2025-06-01 08:00:00|去年"), q("A1|一次性提醒|2026-12-21 08:00:00|今天")}},
        {"daily, both ends included",
         with(ReminderQuery::Daily, [](auto &i) { i.timeFrom = q("08:00:00"), i.timeTo = q("12:00:00"); }), kToday,
         {q("A2|每天提醒|12:00:00|正午")}},
        {"monthly", with(ReminderQuery::Monthly, [](auto &i) { i.dayFrom = q("01"), i.dayTo = q("10"); }), kToday,
         {q("A1|每月提醒|05 09:00:00|月初")}},
        {"monthly 25 to 05", with(ReminderQuery::Monthly, [](auto &i) { i.dayFrom = q("25"), i.dayTo = q("5"); }),
         kToday, {}},
        {"yearly", with(ReminderQuery::Yearly, [](auto &i) {
             // Month and day are compared together: 12-25 lies between 12-20 and 12-31, while
             // 01-05 does not.
             i.monthFrom = q("12"), i.dayFrom = q("20"), i.monthTo = q("12"), i.dayTo = q("31");
         }), kToday, {q("A2|每年提醒|12-25 09:00:00|圣诞")}},
        {"yearly 12/20 to 01/10", with(ReminderQuery::Yearly, [](auto &i) {
             // The range does not wrap around the new year. Its end, 01-10, comes before its
             // start, 12-20, so the result is empty, and this is not a refusal.
             i.monthFrom = q("12"), i.dayFrom = q("20"), i.monthTo = q("1"), i.dayTo = q("10");
         }), kToday, {}},
        {"all: the settings' days, then every reminder by kind", all, kToday,
         {q("A1|生日提醒|12-21|会员生日提醒"), q("A1|会员到期提醒|2026-12-24|会员到期提醒"),
          q("A2|会员到期提醒|2026-12-11|会员到期提醒"), q("A2|衣柜到期提醒|2026-12-23|衣柜到期提醒"),
          q("A1|一次性提醒|2025-06-01 08:00:00|去年"), q("A1|一次性提醒|2026-12-21 08:00:00|今天"),
          q("A2|每天提醒|12:00:00|正午"), q("A2|每天提醒|12:00:01|正午过后"), q("A1|每月提醒|25 09:00:00|月末"),
          q("A1|每月提醒|05 09:00:00|月初"), q("A2|每年提醒|12-25 09:00:00|圣诞"), q("A2|每年提醒|01-05 09:00:00|新年"),
          q("A2||09:00:00|坏类型")}},
    };
    const ReminderDays settings = readReminderDays(db());
    // The table is not emptied between cases, so each query has to replace the rows of the one
    // before; a case expecting nothing would otherwise show old rows.
    for (const Case &c : cases) {
        EXPECT_FALSE(RunReminderQuery(db(), c.in, settings, c.today)) << c.what;
        EXPECT_EQ(result(), c.rows) << c.what;
    }
    // the member's own columns come with his rows
    RunReminderQuery(db(), cases[0].in, settings, kToday);
    // The birthday query for today gives A1 alone, so the first row is that member's.
    const Row r = db().query(q("select * from [临时事件提醒]")).first();
    EXPECT_EQ(r.str(q("会员姓名")), q("会员A1"));
    EXPECT_EQ(r.str(q("会员类型")), q("年卡"));
}

TEST_F(ReminderQueries, ABoundThatIsNoTimeDayOrMonthIsRefusedAndTheLastResultStays) {
    const ReminderDays settings = readReminderDays(db());
    ReminderQueryInput in;
    in.type = ReminderQuery::Birthdays;
    // Fills the table with one row before the refusals.
    RunReminderQuery(db(), in, settings, kToday);
    const QStringList before = result();
    // A result that was already empty could not show that a refused query left it untouched.
    ASSERT_EQ(before.size(), 1);
    // Just one bound is wrong for the type being queried, so the control named can come from that
    // bound alone. The controls are those of the query page: here ComboBox6 is the closing month
    // of a yearly range.
    struct Case {
        ReminderQuery type;
        QString timeTo, dayFrom, monthTo;
        QString control;
    } cases[] = {
        {ReminderQuery::Daily, q("25:61:00"), q("01"), q("01"), q("MaskEdit2")},
        {ReminderQuery::Monthly, q("12:00:00"), q(""), q("01"), q("ComboBox2")},
        {ReminderQuery::Yearly, q("12:00:00"), q("01"), q("13"), q("ComboBox6")},
    };
    for (const Case &c : cases) {
        in = {};
        in.type = c.type;
        in.timeFrom = q("08:00:00");
        in.timeTo = c.timeTo;
        in.dayFrom = c.dayFrom;
        in.dayTo = q("31");
        in.monthFrom = q("01");
        in.monthTo = c.monthTo;
        const Refusal r = RunReminderQuery(db(), in, settings, kToday);
        EXPECT_EQ(r.text, q("提醒时间不正确！")) << c.control.toStdString();
        EXPECT_EQ(r.control, c.control);
        // The bounds have to be checked before the old rows are removed, or a refusal would leave
        // an empty list.
        EXPECT_EQ(result(), before);
    }
}

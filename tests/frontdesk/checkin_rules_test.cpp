/*
 * Exercises the rules for checking a member in: whether a visit is allowed, what it writes, how it
 * is taken back, and what the dialog says about it. ValidateCheckIn only answers with a refusal
 * text, empty when the visit may go ahead; RecordCheckIn then opens an unopened card and moves the
 * counters, and DeleteVisitRecord reverses the counters. Time windows and memo texts are tested
 * without a database, the rest on members and card types each test adds. The moment of a visit is
 * passed in, and kToday is a Monday, which the weekday cases rely on.
 */
#include "frontdesk/checkin.h"
#include "frontdesk/memberpanel.h"

#include "support/fixtures.h"

#include <climits>

using namespace yoga;
using test::kToday;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
// Spells out a moment on a given day to the minute; the seconds are zero.
QDateTime at(const QDate &day, int h, int m) { return QDateTime(day, QTime(h, m)); }

// The five refusals stand here in the order in which they are checked; RefusalsComeInTheirOrder
// proves that order.
const QString kDisabled = q("该会员的状态为不可用，不能登记！");
const QString kExpired = q("该会员已经到期，请续费！");
const QString kOnLeave = q("该会员今天请假，不能登记！");
const QString kNoVisits = q("该会员计次卡已经到期，不能登记！");
const QString kOutOfWindow = q("该会员卡不在有效时段内，不能登记！");
}  // namespace

// A window is either a span of hours on every day or a set of weekdays at every hour. Without a
// window, or with a kind that is not known, check-in is open.
TEST(TimeWindow, HoursAndWeekdays) {
    // Both ends belong to the window: 08:00 and 12:00 are open, 07:59 and 12:01 are not.
    const TimeWindow hours{true, DailyHours, q("08:00"), q("12:00"), {}};
    // One character per weekday, Monday first, so the 1s at positions 1, 3, 5 and 7 tick the days
    // named.
    const TimeWindow days{true, Weekdays, {}, {}, q("1010101")};  // Monday, Wednesday, Friday, Sunday
    struct Case {
        TimeWindow w;
        QDateTime now;
        bool open;
    } cases[] = {
        {hours, at(kToday, 8, 0), true},
        {hours, at(kToday, 12, 0), true},
        {hours, at(kToday, 12, 1), false},
        {hours, at(kToday, 7, 59), false},
        {days, at(kToday, 10, 0), true},                // Monday: position 1
        {days, at(kToday.addDays(1), 10, 0), false},    // Tuesday: position 2
        {days, at(kToday.addDays(-1), 10, 0), true},    // Sunday reads position 7
        {{true, Weekdays, {}, {}, q("1111110")}, at(kToday.addDays(-1), 10, 0), false},
        {{true, Weekdays, {}, {}, q("111")}, at(kToday.addDays(-1), 10, 0), false},  // a day missing from a short text is not ticked
        {{true, Weekdays, {}, {}, q("111")}, at(kToday.addDays(1), 10, 0), true},
        {{false, DailyHours, q("08:00"), q("09:00"), {}}, at(kToday, 20, 0), true},    // no window
        {{true, WindowKind(3), {}, {}, q("0000000")}, at(kToday, 20, 0), true},          // unknown kind
    };
    // The message prints the moment and the window kind, enough to find the failing case in the
    // table.
    for (const Case &c : cases)
        EXPECT_EQ(withinTimeWindow(c.w, c.now), c.open) << c.now.toString().toStdString() << " " << c.w.kind;
}

// Members are added by each test; the three card types cover a counted card, an uncounted one with
// an expiry, and one with neither.
class CheckIn : public test::DataTest {
protected:
    // The two numbers of a type are its visits and its days. 0 visits means they are not counted
    // and 0 days means no expiry, as the tests below show.
    void SetUp() override {
        DataTest::SetUp();
        test::addCardType(db(), q("十次卡"), 10, 30);
        test::addCardType(db(), q("年卡"), 0, 365);
        test::addCardType(db(), q("不限卡"), 0, 0);
        test::setReminderDays(db(), 3, 7, 3);
    }
    // Both dates belong to the leave: one that ends today still blocks today.
    void addLeave(const QString &card, const QDate &from, const QDate &to) {
        test::insertRow(db(), q("会员请假"), {{q("会员卡号"), card}, {q("开始日期"), from}, {q("结束日期"), to}});
    }
    // Defaults to Monday at 10:30, so a test names a moment only when the time window matters.
    QString validate(const QString &card, const QDateTime &now = at(kToday, 10, 30)) {
        return ValidateCheckIn(db(), card, now);
    }
    // A column name cannot be bound as a parameter, so it is joined into the statement and must be
    // a plain column of the table. The value and the card are bound.
    void set(const QString &card, const QString &column, const QVariant &value) {
        db().exec(q("update [会员信息] set [") + column + q("]=:v where [会员卡号]=:hykh"),
                  {{q("v"), value}, {q("hykh"), card}});
    }
    // Counts the stored visits, to show whether a refused or deleted visit left a row behind.
    qint64 visits(const QString &card) {
        return test::scalar(db(), q("select count(*) from [会员登记] where [会员卡号]=:hykh"), {{q("hykh"), card}});
    }
};

// The member starts with all five reasons for refusal at once. Each step removes just the one
// reported, so the next message shows which check follows.
TEST_F(CheckIn, RefusalsComeInTheirOrder) {
    test::addCardType(db(), q("早卡"), 5, 30,
                      {{q("是否有时间段"), true}, {q("时间段类型"), 1}, {q("时间1"), q("06:00")}, {q("时间2"), q("08:00")}});
    // Disabled, expiring today, no visits left, on leave today through the row below, and with a
    // window that closed at 08:00.
    test::addMember(db(), q("C1"), {{q("会员类型"), q("早卡")}, {q("会员状态"), q("禁用")},
                                    {q("到期日期"), kToday}, {q("有效次数"), 0}});
    addLeave(q("C1"), kToday, kToday);
    EXPECT_EQ(validate(q("C1")), kDisabled);
    set(q("C1"), q("会员状态"), q("可用"));
    EXPECT_EQ(validate(q("C1")), kExpired);
    set(q("C1"), q("到期日期"), kToday.addDays(1));
    EXPECT_EQ(validate(q("C1")), kOnLeave);
    // Empties the whole leave table, which holds only this member's row.
    db().exec(q("delete from [会员请假]"));
    EXPECT_EQ(validate(q("C1")), kNoVisits);
    set(q("C1"), q("有效次数"), 1);
    EXPECT_EQ(validate(q("C1")), kOutOfWindow);
    // The same member at 07:00 is inside 06:00 to 08:00 and is let in; an empty text means no
    // refusal.
    EXPECT_EQ(validate(q("C1"), at(kToday, 7, 0)), QString());
    EXPECT_EQ(validate(q("nobody")), q("会员卡号不存在！"));
}

// One condition per case, each tried on both sides of its limit. Fields not listed keep what
// addMember gives them.
TEST_F(CheckIn, EachTestsEdges) {
    // Null leave dates mean that no leave is added for the case.
    struct Case {
        const char *what;
        Params member;
        QDate leaveFrom, leaveTo;
        QString refusal;
    } cases[] = {
        {"expiry today", {{q("到期日期"), kToday}}, {}, {}, kExpired},
        {"expiry tomorrow", {{q("到期日期"), kToday.addDays(1)}}, {}, {}, QString()},
        {"expiry unreadable", {{q("到期日期"), q("garbage")}}, {}, {}, QString()},
        {"leave yesterday to today", {}, kToday.addDays(-1), kToday, kOnLeave},
        {"leave ended yesterday", {}, kToday.addDays(-3), kToday.addDays(-1), QString()},
        {"leave starts tomorrow", {}, kToday.addDays(1), kToday.addDays(3), QString()},
        {"counted card 0 left", {{q("会员类型"), q("十次卡")}, {q("有效次数"), 0}}, {}, {}, kNoVisits},
        {"counted card 1 left", {{q("会员类型"), q("十次卡")}, {q("有效次数"), 1}}, {}, {}, QString()},
        {"unlimited card 0 left", {{q("会员类型"), q("年卡")}, {q("有效次数"), 0}}, {}, {}, QString()},
        {"type gone", {{q("会员类型"), q("旧卡")}, {q("有效次数"), 0}}, {}, {}, QString()},
    };
    // Every case gets a card of its own, E1, E2 and so on, so leave and counters from one case
    // cannot reach the next.
    int n = 0;
    for (const Case &c : cases) {
        const QString card = QStringLiteral("E%1").arg(++n);
        test::addMember(db(), card, c.member);
        if (c.leaveFrom.isValid()) addLeave(card, c.leaveFrom, c.leaveTo);
        // An expiry of today already refuses, and one that cannot be read does not. 0 visits left
        // refuses only where the type counts visits, so a member whose type no longer exists gets
        // in.
        EXPECT_EQ(validate(card), c.refusal) << c.what;
    }
}

TEST_F(CheckIn, WeekdayWindowOfTheType) {
    // The 1s at positions 6 and 7 stand for Saturday and Sunday.
    test::addCardType(db(), q("周末卡"), 0, 0, {{q("是否有时间段"), true}, {q("时间段类型"), 2}, {q("时间3"), q("0000011")}});
    test::addMember(db(), q("W1"), {{q("会员类型"), q("周末卡")}});
    EXPECT_EQ(validate(q("W1")), kOutOfWindow);                            // Monday
    EXPECT_EQ(validate(q("W1"), at(kToday.addDays(-1), 10, 0)), QString());  // Sunday
    EXPECT_EQ(validate(q("W1"), at(kToday.addDays(-2), 10, 0)), QString());  // Saturday
}

// The first visit sets the opening day to the day of the visit, and the expiry is counted from
// there.
TEST_F(CheckIn, FirstVisitOpensTheCard) {
    // 1 March plus 30 days is 31 March. With 0 days the card opens but its expiry stays null.
    struct Case {
        QString type;
        int validDays;
        QDate day;
        QVariant expiry;
    } cases[] = {
        {q("十次卡"), 30, QDate(2026, 3, 1), QStringLiteral("2026-03-31 00:00:00")},
        {q("不限卡"), 0, QDate(2026, 3, 1), QVariant()},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString card = QStringLiteral("F%1").arg(++n);
        // No opening date is given, which is what makes the visit below the first.
        test::addMember(db(), card, {{q("会员类型"), c.type}, {q("有效天数"), c.validDays}, {q("有效次数"), 10}});
        const CheckInRecord r = RecordCheckIn(db(), card, at(c.day, 9, 15), q("前台"));
        EXPECT_TRUE(r.opened);
        EXPECT_EQ(r.opening.opened, c.day);
        EXPECT_EQ(test::memberValue(db(), card, q("开卡日期")), QVariant(QStringLiteral("2026-03-01 00:00:00")));
        EXPECT_EQ(test::memberValue(db(), card, q("到期日期")), c.expiry);
        // A later visit leaves the dates as they are.
        EXPECT_FALSE(RecordCheckIn(db(), card, at(c.day.addDays(5), 9, 0), q("前台")).opened);
        EXPECT_EQ(test::memberValue(db(), card, q("到期日期")), c.expiry);
    }
    // Member entry opens a card at once with the type's days.
    test::addMember(db(), q("F9"));
    // Opens the card without a visit; the days come from the argument, and 365 days from
    // 2026-12-21 is 2027-12-21.
    const CardOpening o = OpenCardOnFirstVisit(db(), q("F9"), kToday, 365);
    EXPECT_EQ(o.expiry, kToday.addDays(365));
    EXPECT_EQ(test::memberValue(db(), q("F9"), q("到期日期")), QVariant(QStringLiteral("2027-12-21 00:00:00")));
}

// R1 has a counted card on its last visit, R2 an uncounted one. Both are already opened, so no
// dates change.
TEST_F(CheckIn, RecordWritesTheVisitAndItsCounters) {
    test::addMember(db(), q("R1"), {{q("会员类型"), q("十次卡")}, {q("有效次数"), 1}, {q("刷卡次数"), 4},
                                    {q("健身教练"), q("李教练")}, {q("开卡日期"), kToday.addDays(-10)}});
    test::addMember(db(), q("R2"), {{q("会员类型"), q("年卡")}, {q("有效次数"), 7}, {q("开卡日期"), kToday}});
    // The card is found although typed in lower case, and the visit is stored under the card as
    // the member has it, R1.
    const CheckInRecord r = RecordCheckIn(db(), q("r1"), at(kToday, 10, 30), q("前台"));  // card as typed, any case
    EXPECT_FALSE(r.opened);
    EXPECT_TRUE(r.counted);
    // The swipes go from 4 to 5 and the visits left from 1 to 0.
    EXPECT_EQ(r.visits, 5);
    EXPECT_EQ(r.remaining, 0);
    const Rows v = db().query(q("select * from [会员登记] where [编号]=:bh"), {{q("bh"), r.visitId}});
    ASSERT_EQ(v.size(), 1);
    // Name, type and coach are written into the visit row itself.
    const Row &row = v.first();
    EXPECT_EQ(row.str(q("会员卡号")), q("R1"));
    EXPECT_EQ(row.str(q("会员姓名")), q("会员R1"));
    EXPECT_EQ(row.str(q("会员类型")), q("十次卡"));
    EXPECT_EQ(row.str(q("教练姓名")), q("李教练"));
    EXPECT_EQ(row.integer(q("上课次数")), 1);
    EXPECT_EQ(row.str(q("登记时间")), q("2026-12-21 10:30:00"));
    EXPECT_EQ(row.str(q("操作员")), q("前台"));
    EXPECT_EQ(test::memberValue(db(), q("R1"), q("刷卡次数")).toInt(), 5);
    EXPECT_EQ(test::memberValue(db(), q("R1"), q("有效次数")).toInt(), 0);
    EXPECT_EQ(validate(q("R1")), kNoVisits);  // the last visit is used up

    const CheckInRecord u = RecordCheckIn(db(), q("R2"), at(kToday, 11, 0), q("前台"));
    // An uncounted card keeps its 7 visits; the field is reported but not reduced.
    EXPECT_FALSE(u.counted);
    EXPECT_EQ(u.remaining, 7);
    EXPECT_EQ(test::memberValue(db(), q("R2"), q("有效次数")).toInt(), 7);
    // An unknown card throws here, while ValidateCheckIn answers it with a text. The total of 2
    // shows that no row was left behind.
    EXPECT_THROW(RecordCheckIn(db(), q("nobody"), at(kToday, 11, 0), q("前台")), DbError);
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [会员登记]")), 2);
}

// D1 starts with 3 visits and checks in twice, leaving 1 and a swipe count of 2. Each deletion
// should then move both numbers one step back.
TEST_F(CheckIn, DeletingAVisitPutsTheCountersBack) {
    test::addMember(db(), q("D1"), {{q("会员类型"), q("十次卡")}, {q("有效次数"), 3}, {q("有效天数"), 30}});
    test::addMember(db(), q("D2"), {{q("会员类型"), q("年卡")}, {q("有效次数"), 5}});
    const qint64 first = RecordCheckIn(db(), q("D1"), at(kToday, 9, 0), q("前台")).visitId;
    const qint64 second = RecordCheckIn(db(), q("D1"), at(kToday, 18, 0), q("前台")).visitId;
    const qint64 other = RecordCheckIn(db(), q("D2"), at(kToday, 9, 0), q("前台")).visitId;

    // The visit exists but belongs to D2, so card and id have to match. Neither this nor the
    // unknown id moves the counters.
    EXPECT_FALSE(DeleteVisitRecord(db(), q("D1"), other).deleted);  // another member's visit
    EXPECT_FALSE(DeleteVisitRecord(db(), q("D1"), 9999).deleted);
    EXPECT_EQ(test::memberValue(db(), q("D1"), q("刷卡次数")).toInt(), 2);

    VisitDeletion del = DeleteVisitRecord(db(), q("D1"), second);
    EXPECT_TRUE(del.deleted);
    // Swipes 2 - 1 = 1 and visits left 1 + 1 = 2.
    EXPECT_EQ(del.visits, 1);
    EXPECT_EQ(del.remaining, 2);
    del = DeleteVisitRecord(db(), q("D1"), first);  // the only visit left
    EXPECT_EQ(del.visits, 0);
    EXPECT_EQ(test::memberValue(db(), q("D1"), q("有效次数")).toInt(), 3);
    EXPECT_EQ(visits(q("D1")), 0);
    // The card stays opened even though the visit that opened it is gone.
    EXPECT_EQ(test::memberValue(db(), q("D1"), q("开卡日期")), QVariant(QStringLiteral("2026-12-21 00:00:00")));

    // Only the swipe count goes back, from 1 to 0; the 5 was never reduced.
    del = DeleteVisitRecord(db(), q("D2"), other);  // unlimited: 有效次数 unchanged
    EXPECT_FALSE(del.counted);
    EXPECT_EQ(test::memberValue(db(), q("D2"), q("有效次数")).toInt(), 5);
    EXPECT_EQ(test::memberValue(db(), q("D2"), q("刷卡次数")).toInt(), 0);
}

// Single reminders come first, then all of them on one member to fix their order.
TEST_F(CheckIn, ReminderLinesOfTheDialog) {
    // Expiry today gives no reminder, since ValidateCheckIn refuses that card anyway. 8 days is
    // beyond all three limits set in SetUp. A disabled card is still reminded.
    struct Case {
        const char *what;
        Params member;
        QString lines;
    } cases[] = {
        {"birthday today", {{q("会员生日"), q("12-21")}}, q("该会员今天过生日。\r\n")},
        {"birthday soon", {{q("会员生日"), q("12-23")}}, q("该会员的生日 12-23 快到了。\r\n")},
        {"birthday past", {{q("会员生日"), q("12-20")}}, QString()},
        {"expiry in 3 days", {{q("到期日期"), kToday.addDays(3)}}, q("该会员还有3天到期，请及时续费！\r\n")},
        {"expiry today", {{q("到期日期"), kToday}}, QString()},
        {"expiry far", {{q("到期日期"), kToday.addDays(8)}}, QString()},
        {"expiry of a disabled card", {{q("会员状态"), q("禁用")}, {q("到期日期"), kToday.addDays(1)}},
         q("该会员还有1天到期，请及时续费！\r\n")},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString card = QStringLiteral("M%1").arg(++n);
        test::addMember(db(), card, c.member);
        EXPECT_EQ(CheckInReminderLines(db(), card, readReminderDays(db()), kToday), c.lines) << c.what;
    }

    // Birthday tomorrow, with card and locker both ending in 2 days. Of the two events below, one
    // is due on the 21st, which is today; the other names the 22nd and must not appear.
    test::addMember(db(), q("L1"), {{q("会员生日"), q("12-22")}, {q("到期日期"), kToday.addDays(2)}});
    test::insertRow(db(), q("衣柜设置"), {{q("衣柜编号"), q("G1")}, {q("状态"), q("已租")}, {q("会员卡号"), q("L1")},
                                          {q("到期日期"), kToday.addDays(2)}});
    test::insertRow(db(), q("事件提醒"), {{q("会员卡号"), q("L1")}, {q("提醒类型"), 0},
                                          {q("提醒时间"), q("2026-12-21 08:00:00")}, {q("提醒内容"), q("回访")}});
    test::insertRow(db(), q("事件提醒"), {{q("会员卡号"), q("L1")}, {q("提醒类型"), 2},
                                          {q("提醒时间"), q("22 08:00:00")}, {q("提醒内容"), q("明天")}});
    // The order is birthday, card, locker, events, each line ending in its own line break.
    EXPECT_EQ(CheckInReminderLines(db(), q("L1"), readReminderDays(db()), kToday),
              q("该会员的生日 12-22 快到了。\r\n该会员还有2天到期，请及时续费！\r\n"
                "该会员的衣柜还有2天到期，请及时续费！\r\n该会员 2026-12-21 08:00:00 回访！\r\n"));
    // Unlike the card, a locker that ends today does get a line, with a wording of its own.
    db().exec(q("update [衣柜设置] set [到期日期]=:d"), {{q("d"), kToday}});
    EXPECT_TRUE(CheckInReminderLines(db(), q("L1"), readReminderDays(db()), kToday)
                    .contains(q("该会员的衣柜已经到期，请续费！\r\n")));
    // Marking the locker as let temporarily removes its line, although it still ends today.
    db().exec(q("update [衣柜设置] set [临时出租]=-1"));
    EXPECT_FALSE(CheckInReminderLines(db(), q("L1"), readReminderDays(db()), kToday).contains(q("衣柜")));
}

// The arguments are the reminder lines, the refusal, and whether the card has been opened.
TEST(CheckInMemo, LinesRefusalAndFirstVisitNote) {
    EXPECT_EQ(CheckInMemoText({}, {}, true), q("\r\n\r\n\r\n\r\n\r\n无提醒内容"));
    // For an unopened card the note about the first visit takes the place of the text saying there
    // is nothing to remind of.
    EXPECT_EQ(CheckInMemoText({}, {}, false), q("\r\n\r\n该会员还未开卡，首次登记时间为开卡时间。"));
    // A refusal wins over that note: the card is unopened here too, but only the reminders and the
    // refusal are shown.
    EXPECT_EQ(CheckInMemoText(q("a\r\n"), kExpired, false), q("\r\na\r\n\r\n") + kExpired);
    EXPECT_EQ(CheckInMemoText(q("a\r\n"), {}, true), q("\r\na\r\n"));
}

// Check-in, the panel and the card-type editor read a weekday text alike.
TEST(TimeWindow, AWeekdayTextReadsTheSameEverywhere) {
    // Includes texts shorter than seven characters, an empty one and one with a character that is
    // neither 0 nor 1, where separate readers would most easily disagree.
    for (const QString &mask : {q("1111111"), q("0101"), q("111"), q(""), q("1x0")}) {
        // Taken as the common reference: the check-in rule and the text for the panel are both
        // compared with these ticks, day by day.
        const WeekdayTicks ticks = weekdayTicks(mask);
        const auto columns = std::make_shared<QStringList>(
            QStringList{q("是否有时间段"), q("时间段类型"), q("时间1"), q("时间2"), q("时间3")});
        // Builds a bare row by hand with the columns the text is made from; -1 is the stored form
        // of true.
        const QString shown =
            TimeWindowText(Row(columns, {QVariant(-1), QVariant(int(Weekdays)), QVariant(), QVariant(), QVariant(mask)}));
        for (int day = 0; day < 7; ++day) {
            const QDateTime on(QDate(2026, 12, 21).addDays(day), QTime(10, 0));  // Monday first
            EXPECT_EQ(withinTimeWindow({true, Weekdays, {}, {}, mask}, on), ticks[day]) << mask.toStdString() << day;
            // The text names each ticked weekday by its single character, so finding that
            // character is enough to tell whether the day is shown.
            EXPECT_EQ(shown.contains(q("一二三四五六七").at(day)), ticks[day]) << mask.toStdString() << day;
        }
    }
}

// Days and counters that cannot be stored refuse the check-in or the taking
// back of a visit, and nothing is written.
TEST_F(CheckIn, ValuesPastWhatCanBeStoredAreRefused) {
    // A date may go up to 9999-12-31 and a counter up to INT_MAX. The first two cases share a type
    // of 365 days but give their own 有效天数, so the member's days decide the expiry. The second
    // lands exactly on the last date and is accepted.
    struct Case {
        const char *what;
        Params member;
        QString refusal;
    } cases[] = {
        {"expiry past 9999", {{q("会员类型"), q("年卡")}, {q("有效天数"), 3650000}}, kValueTooLarge},
        {"expiry on 9999-12-31", {{q("会员类型"), q("年卡")}, {q("有效天数"), kToday.daysTo(kLastStoredDate)}}, QString()},
        {"visits at the limit",
         {{q("会员类型"), q("年卡")}, {q("开卡日期"), kToday}, {q("刷卡次数"), qint64(INT_MAX)}}, kValueTooLarge},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString card = QStringLiteral("B%1").arg(++n);
        test::addMember(db(), card, c.member);
        // Remembered before the attempt, because a refused first visit must not leave the card
        // opened.
        const QVariant opened = test::memberValue(db(), card, q("开卡日期"));
        EXPECT_EQ(RecordCheckIn(db(), card, at(kToday, 10, 0), q("前台")).refusal, c.refusal) << c.what;
        EXPECT_EQ(visits(card), c.refusal.isEmpty() ? 1 : 0) << c.what;
        // Skipped for the accepted case, whose visit does set the opening day.
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(test::memberValue(db(), card, q("开卡日期")), opened) << c.what;
        }
    }
    // B2 is the second case of the table, as cards are numbered by position.
    EXPECT_EQ(test::memberValue(db(), q("B2"), q("到期日期")), QVariant(q("9999-12-31 00:00:00")));

    // Member entry opens a card the same way.
    test::addMember(db(), q("B9"));
    // About ten thousand years on, so the expiry cannot be stored and the opening day is not
    // written either.
    EXPECT_EQ(OpenCardOnFirstVisit(db(), q("B9"), kToday, 3650000).refusal, kValueTooLarge);
    EXPECT_TRUE(test::memberValue(db(), q("B9"), q("开卡日期")).isNull());

    // A counted card at the top of its count: a visit, a renewal of one, and
    // the visit taken back would need one more than a count holds.
    test::addMember(db(), q("B7"), {{q("会员类型"), q("十次卡")}, {q("开卡日期"), kToday}, {q("有效次数"), qint64(INT_MAX)}});
    // At the very top a visit is still fine, since it only takes one off.
    const CheckInRecord r = RecordCheckIn(db(), q("B7"), at(kToday, 10, 0), q("前台"));
    EXPECT_EQ(r.remaining, INT_MAX - 1);
    set(q("B7"), q("有效次数"), qint64(INT_MAX));
    // The count was put back to INT_MAX by hand, as a renewal would. Returning the visit would
    // need INT_MAX + 1, so the deletion is refused as a whole: the visit stays and so does the
    // count.
    const VisitDeletion d = DeleteVisitRecord(db(), q("B7"), r.visitId);
    EXPECT_EQ(d.refusal, kValueTooLarge);
    EXPECT_FALSE(d.deleted);
    EXPECT_EQ(visits(q("B7")), 1);
    EXPECT_EQ(test::memberValue(db(), q("B7"), q("有效次数")).toLongLong(), qint64(INT_MAX));
}

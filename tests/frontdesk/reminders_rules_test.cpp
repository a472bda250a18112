/*
 * Checks which birthdays, expiry dates and events are due on a given day, and the two reminder
 * tables filled by those rules. The first three tests call the rule functions with plain values
 * and need no database. The others store members, lockers and events, run RebuildDailyReminders or
 * BuildMemberReminders with the day limits read from the settings, and compare the resulting rows
 * as text, order included. Both builders replace what their table held before. The day is passed
 * in, with kToday at 2026-12-21, so the expected rows do not depend on the clock.
 */
#include "frontdesk/reminders.h"

#include "data/korvtdm.h"
#include "support/fixtures.h"

using namespace yoga;
using test::kToday;

namespace {
QDate d(int y, int m, int day) { return QDate(y, m, day); }
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

// The birthday is placed in today's year and is due from today up to and including today plus
// days. On 2026-12-30, 01-02 therefore means a day long past, even with 5 days allowed. In 2027,
// 02-29 counts as 02-28: two days ahead on 02-26, and already over on 03-01.
TEST(ReminderRules, BirthdayWindowWithoutYearWrap) {
    struct Case {
        QString birthday;
        QDate today;
        int days;
        bool due;
    } cases[] = {
        {"12-21", kToday, 3, true},           // today
        {"12-20", kToday, 3, false},          // yesterday
        {"12-24", kToday, 3, true},           // exactly B days ahead
        {"12-25", kToday, 3, false},          // B + 1
        {"12-21", kToday, 0, true},
        {"01-02", d(2026, 12, 30), 5, false},  // no carry into next year
        {"00-00", kToday, 365, false},
        {"02-29", d(2027, 2, 28), 0, true},   // falls on 02-28 in a common year
        {"02-29", d(2027, 2, 26), 2, true},
        {"02-29", d(2027, 3, 1), 5, false},
        {"02-29", d(2028, 2, 28), 0, false},  // a leap year keeps 02-29
        {"02-29", d(2028, 2, 29), 0, true},
        {"13-45", kToday, 365, false},        // unparsable texts are skipped
        {"ab-cd", kToday, 365, false},
        {"2-5", kToday, 365, false},
        {"", kToday, 365, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BirthdayDue(c.birthday, c.today, c.days), c.due) << c.birthday.toStdString() << " on "
                                                                  << c.today.toString().toStdString();
}

// Seven days ahead with a limit of 7 is due and eight is not, but a date 400 days past stays due.
// A null date is never due, however wide the limit.
TEST(ReminderRules, ExpiryHasNoLowerBound) {
    struct Case {
        QDate expiry;
        int days;
        bool due;
    } cases[] = {
        {kToday.addDays(7), 7, true},   {kToday.addDays(8), 7, false}, {kToday, 0, true},
        {kToday.addDays(-400), 7, true}, {kToday.addDays(1), 0, false}, {QDate(), 9999, false},
    };
    for (const Case &c : cases) EXPECT_EQ(ExpiryDue(c.expiry, kToday, c.days), c.due) << c.expiry.toString().toStdString();
}

// The form of the text depends on the kind: a full date and time for 0, only a time for 1, a day
// of the month for 2, month and day for 3. Kind 1 is due whatever its text, even empty. A monthly
// 31 is skipped in April and not moved to the 30th, whereas a yearly 02-29 does move to 02-28 in a
// common year.
TEST(ReminderRules, EventKindsDueToday) {
    struct Case {
        int kind;
        QString time;
        QDate today;
        bool due;
    } cases[] = {
        {0, "2026-12-21 08:00:00", kToday, true},  // listed the whole day, after its hour too
        {0, "2026-12-21 00:00:00", kToday, true},
        {0, "2026-12-21 23:59:59", kToday, true},
        {0, "2026-12-22 08:00:00", kToday, false},
        {0, "2026-12-20 23:59:59", kToday, false},
        {0, "garbage", kToday, false},
        {1, "09:00:00", kToday, true},
        {1, "", kToday, true},
        {2, "21 09:00:00", kToday, true},
        {2, "31 09:00:00", d(2026, 4, 30), false},
        {2, "31 09:00:00", d(2026, 3, 31), true},
        {2, "29 09:00:00", d(2027, 2, 28), false},
        {2, "xx 09:00:00", kToday, false},
        {3, "12-25 09:00:00", d(2026, 12, 25), true},
        {3, "12-25 09:00:00", d(2026, 12, 24), false},
        {3, "12-25 09:00:00", d(2027, 12, 25), true},
        {3, "02-29 08:00:00", d(2027, 2, 28), true},
        {3, "99-99 08:00:00", kToday, false},
        {4, "09:00:00", kToday, false},
        {-1, "09:00:00", kToday, false},
    };
    // The kind is held as an int and cast here, so that values outside the four kinds, 4 and -1,
    // can be tried too; they are never due.
    for (const Case &c : cases)
        EXPECT_EQ(EventDue(EventKind(c.kind), c.time, c.today), c.due)
            << c.kind << " " << c.time.toStdString() << " on " << c.today.toString().toStdString();
    EXPECT_EQ(eventKindText(OneTimeEvent), q("一次性提醒"));
    EXPECT_EQ(eventKindText(YearlyEvent), q("每年提醒"));
    EXPECT_EQ(eventKindText(EventKind(7)), QString());
}

class ReminderLists : public test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The limits are for birthday, expiry and locker, in that order. With today at 12-21 the
        // last days that count are 12-24, 12-28 and 12-24.
        test::setReminderDays(db(), 3, 7, 3);
    }
    // The name stored with a locker starts with 柜 and the one with an event with 事, so an expected
    // row shows whether the name came from there or from the member's own record.
    void addLocker(const QString &number, const QString &card, const QString &state, bool temporary, const QVariant &expiry) {
        test::insertRow(db(), q("衣柜设置"),
                        {{q("衣柜编号"), number}, {q("状态"), state}, {q("会员卡号"), card},
                         {q("会员姓名"), q("柜") + card}, {q("临时出租"), temporary}, {q("到期日期"), expiry}});
    }
    void addEvent(const QString &card, int kind, const QString &time, const QString &content) {
        test::insertRow(db(), q("事件提醒"),
                        {{q("会员卡号"), card}, {q("会员姓名"), q("事") + card}, {q("提醒类型"), kind},
                         {q("提醒时间"), time}, {q("提醒内容"), content}});
    }
    // One string per row, its cells joined by a bar in column order. The queries passed in have no
    // order by, so the comparison also covers the order in which the builder wrote the rows.
    QStringList rows(const QString &sql) {
        QStringList out;
        for (const Row &r : db().query(sql).rows) {
            QStringList cells;
            for (const QVariant &v : r.values()) cells << v.toString();
            out << cells.join('|');
        }
        return out;
    }
};

TEST_F(ReminderLists, DailyListHoldsEachRuleInItsOrder) {
    // A row left from an earlier run, which the rebuild must remove.
    test::insertRow(db(), q("每日提醒"), {{q("会员卡号"), q("old")}});
    test::addMember(db(), q("A1"), {{q("会员生日"), q("12-21")}, {q("会员状态"), q("禁用")},
                                    {q("到期日期"), d(2026, 12, 1)}});  // disabled: birthday only
    test::addMember(db(), q("A2"), {{q("到期日期"), d(2026, 12, 1)}});  // expired, stays listed
    test::addMember(db(), q("A3"), {{q("开卡日期"), d(2026, 1, 1)}});   // no day limit
    // A4 sits on both limits, with expiry 7 days and birthday 3 days ahead; A5 is one day beyond
    // each and gets no row.
    test::addMember(db(), q("A4"), {{q("到期日期"), d(2026, 12, 28)}, {q("会员生日"), q("12-24")}});
    test::addMember(db(), q("A5"), {{q("到期日期"), d(2026, 12, 29)}, {q("会员生日"), q("12-25")}});
    // Dates that cannot be read must be passed over without stopping the rebuild; the locker G6
    // below does the same.
    test::addMember(db(), q("A6"), {{q("到期日期"), q("not a date")}, {q("会员生日"), q("xx-yy")}});
    // Three days ahead, the last day that counts for a locker; G5 is one day later and stays out.
    // G3 would be due today but is not rented.
    addLocker(q("G1"), q("A2"), q("已租"), false, d(2026, 12, 24));
    addLocker(q("G2"), q("A4"), q("已租"), true, d(2026, 12, 21));   // temporary: never
    addLocker(q("G3"), q("A5"), q("可用"), false, d(2026, 12, 21));
    addLocker(q("G4"), q("X9"), q("已租"), false, d(2026, 11, 1));   // card no longer exists
    addLocker(q("G5"), q("A5"), q("已租"), false, d(2026, 12, 25));
    addLocker(q("G6"), q("A3"), q("已租"), false, q("??"));
    addEvent(q("A1"), 3, q("12-25 09:00:00"), q("年"));
    addEvent(q("A1"), 0, q("2026-12-21 08:00:00"), q("回访"));
    addEvent(q("A1"), 0, q("2026-12-22 08:00:00"), q("明天"));
    addEvent(q("X9"), 1, q("09:00:00"), q("每天"));
    addEvent(q("A4"), 2, q("21 09:00:00"), q("每月"));

    // The rows come in blocks: birthdays, member expiries, lockers, events. X9 has no member
    // record, so its mobile is empty, while its name still comes from the locker or event. The
    // last column repeats the kind, except for events, which show their content.
    RebuildDailyReminders(db(), readReminderDays(db()), kToday);
    EXPECT_EQ(rows(q("select * from [每日提醒]")),
              (QStringList{q("A1|会员A1|会员生日提醒|12-21|139A1|会员生日提醒"),
                           q("A4|会员A4|会员生日提醒|12-24|139A4|会员生日提醒"),
                           q("A2|会员A2|会员到期提醒|2026-12-01|139A2|会员到期提醒"),
                           q("A4|会员A4|会员到期提醒|2026-12-28|139A4|会员到期提醒"),
                           q("A2|柜A2|衣柜到期提醒|2026-12-24|139A2|衣柜到期提醒"),
                           q("X9|柜X9|衣柜到期提醒|2026-11-01||衣柜到期提醒"),
                           q("A1|事A1|事件提醒|2026-12-21 08:00:00|139A1|回访"),
                           q("X9|事X9|事件提醒|09:00:00||每天"),
                           q("A4|事A4|事件提醒|21 09:00:00|139A4|每月")}));
}

TEST_F(ReminderLists, MemberListOfTheShownCard) {
    test::addMember(db(), q("B1"), {{q("会员生日"), q("12-23")}, {q("到期日期"), d(2026, 12, 25)}});
    test::addMember(db(), q("B2"), {{q("会员状态"), q("禁用")}, {q("到期日期"), d(2026, 12, 1)}});
    addLocker(q("G1"), q("B1"), q("已租"), false, d(2026, 12, 22));
    addLocker(q("G2"), q("B1"), q("已租"), false, d(2026, 12, 1));  // only the first locker counts
    // Added in the order yearly, one-time, monthly, daily, but expected by kind: one-time, daily,
    // yearly. The monthly one falls on the 20th and is not due.
    addEvent(q("B1"), 3, q("12-21 10:00:00"), q("周年"));
    addEvent(q("B1"), 0, q("2026-12-21 08:00:00"), q("一次"));
    addEvent(q("B1"), 2, q("20 08:00:00"), q("昨天"));
    addEvent(q("B1"), 1, q("09:00:00"), q("每天"));
    // Belongs to another card and must not turn up in the list of B1.
    addEvent(q("B2"), 1, q("09:00:00"), q("别人"));
    addEvent(q("Z0"), 1, q("09:00:00"), q("已删"));
    addLocker(q("G3"), q("Z0"), q("已租"), false, d(2026, 12, 21));
    test::insertRow(db(), q("会员提醒"), {{q("提醒类型"), q("old")}});

    const ReminderDays days = readReminderDays(db());
    BuildMemberReminders(db(), q("B1"), days, kToday);
    const QString sql = q("select * from [会员提醒]");
    EXPECT_EQ(rows(sql), (QStringList{q("生日提醒|12-23|会员生日提醒"), q("会员到期提醒|2026-12-25|会员到期提醒"),
                                      q("衣柜到期提醒|2026-12-22|衣柜到期提醒"), q("一次性提醒|2026-12-21 08:00:00|一次"),
                                      q("每天提醒|09:00:00|每天"), q("每年提醒|12-21 10:00:00|周年")}));
    korvtDMForm->ADODS_hytx->open();  // the panel's grid reads the same rows
    EXPECT_EQ(korvtDMForm->ADODS_hytx->rowCount(), 6);

    // The same table is filled again, so the six rows of B1 must be gone as well.
    BuildMemberReminders(db(), q("B2"), days, kToday);  // disabled: no expiry row
    EXPECT_EQ(rows(sql), (QStringList{q("每天提醒|09:00:00|别人")}));

    BuildMemberReminders(db(), q("Z0"), days, kToday);  // a deleted card keeps locker and events
    EXPECT_EQ(rows(sql), (QStringList{q("衣柜到期提醒|2026-12-21|衣柜到期提醒"), q("每天提醒|09:00:00|已删")}));
}

TEST_F(ReminderLists, SettingsAreReadAndTheSwitchSaved) {
    // These differ from the 3, 7 and 3 of SetUp and from each other, so a mixed-up column would
    // show.
    test::setReminderDays(db(), 5, 6, 2);
    const ReminderDays days = readReminderDays(db());
    EXPECT_EQ(days.birthday, 5);
    EXPECT_EQ(days.expiry, 6);
    EXPECT_EQ(days.locker, 2);
    EXPECT_FALSE(readDailyReminderSwitch(db()));
    saveDailyReminderSwitch(db(), true);
    EXPECT_TRUE(readDailyReminderSwitch(db()));
    // The switch is stored as -1 when it is on, not as 1.
    EXPECT_EQ(test::scalar(db(), q("select [每日提醒] from [其它设置]")), -1);
}

#pragma once
// The reminder rules and the two reminder lists built from them.

#include <QDate>
#include <QString>

#include <optional>

namespace yoga {
class Db;
class Row;

// Days ahead, from 其它设置.
struct ReminderDays {
    int birthday = 0;  // 生日提醒
    int expiry = 0;    // 会员提醒
    int locker = 0;    // 衣柜提醒
};
ReminderDays readReminderDays(Db &db);
// 其它设置.每日提醒: rebuild and show the daily list after login.
bool readDailyReminderSwitch(Db &db);
void saveDailyReminderSwitch(Db &db, bool on);

// --- The reminder rules (today is a date; differences in whole days).

// A "mm-dd" text in a year: 02-29 falls on 02-28 in other years; "00-00" and
// any text that forms no date give an invalid date.
QDate dayInYear(const QString &monthDay, int year);
// Birthday: 0 <= this year's birthday - today <= days; no carry into next year.
bool BirthdayDue(const QString &birthday, const QDate &today, int days);
// Card or locker expiry: expiry - today <= days; past dates stay due. An
// invalid (empty or unparsable) date is never due.
bool ExpiryDue(const QDate &expiry, const QDate &today, int days);
// 事件提醒.提醒类型 as stored.
enum EventKind { OneTimeEvent = 0, DailyEvent = 1, MonthlyEvent = 2, YearlyEvent = 3 };
// Event reminder of a kind due today; a stored kind outside the four never is.
bool EventDue(EventKind kind, const QString &timeText, const QDate &today);
// "一次性提醒", "每天提醒", "每月提醒", "每年提醒"; empty for another kind.
QString eventKindText(EventKind kind);
// The day of a monthly reminder: the number in the first two characters of
// its time text; 0 when they hold none.
int monthlyEventDay(const QString &timeText);

// The rules above as functions of the connection's SQL, for lists built over
// whole tables: desk_birthday_due(birthday, today, days),
// desk_expiry_due(date, today, days), desk_event_due(kind, time, today) with
// today as its Julian day; desk_day(date) "yyyy-MM-dd"; desk_event_kind(kind)
// and desk_month_day(time).
void defineReminderFunctions(Db &db);

// The expiry of the card's first rented locker that is not a temporary
// rental; invalid when there is none (or its date is unreadable).
QDate rentedLockerExpiry(Db &db, const QString &cardNumber);

// Empties 会员提醒.
void ClearMemberReminders(Db &db);
// The member's reminders into 会员提醒 (emptied first).
void BuildMemberReminders(Db &db, const QString &cardNumber, const ReminderDays &days, const QDate &today);
// The same with the member's row already read (nullopt: no such member).
void BuildMemberReminders(Db &db, const std::optional<Row> &member, const QString &cardNumber,
                          const ReminderDays &days, const QDate &today);
// Every member's reminders into 每日提醒 (emptied first): birthdays, card
// expiries, lockers, events, in that order.
void RebuildDailyReminders(Db &db, const ReminderDays &days, const QDate &today);

}  // namespace yoga

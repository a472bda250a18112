#pragma once
// Event reminders: writing one (its time text by kind), deleting them from
// the front desk's reminder list, and the reminder query into 临时事件提醒.
// Whether a reminder is due is the front desk's reminder rules
// (frontdesk/reminders.h); the query runs those rules, never a copy.

#include "data/records.h"
#include "data/refusal.h"
#include "frontdesk/reminders.h"

#include <QDate>
#include <QString>

namespace yoga {
class Db;

// 事件提醒 rows by their id.
inline const KeyedTable kEventReminderTable{QStringLiteral("事件提醒"), QStringLiteral("编号")};

namespace sql {
// ADODS_tmpsjtx, in the order the query appended its rows
inline const QString kTempEventReminders = QStringLiteral("select * from [临时事件提醒] order by rowid");
}  // namespace sql

// --- Entry.

// What the entry window's controls hold for the time of a reminder.
struct ReminderTimeFields {
    QDate date;     // DateEdit1: a one-time reminder's day
    QString time;   // the kind's time field, "hh:nn:ss"
    QString month;  // ComboBox3: a yearly reminder's month
    QString day;    // ComboBox2 (monthly) or ComboBox4 (yearly)
};
// The stored time text of a kind ("yyyy-mm-dd hh:nn:ss", "hh:nn:ss",
// "dd hh:nn:ss", "mm-dd hh:nn:ss"); empty with the refusal "提醒时间不正确！"
// on the field at fault for a time outside 00:00:00 to 23:59:59, a monthly
// day outside 01 to 31, or a yearly day that no year has (02-29 is one).
struct ReminderTimeText {
    QString text;
    Refusal refusal;
};
ReminderTimeText reminderTimeText(EventKind kind, const ReminderTimeFields &fields);
// A stored time text taken apart for the controls; the fields a text does
// not hold stay empty (date invalid).
ReminderTimeFields splitReminderTime(EventKind kind, const QString &text);
// "hh:nn:ss", two digits each, at most 23:59:59.
bool isClockTime(const QString &text);

struct EventReminderInput {
    QString card, name, cardType;  // the member, as the window shows him
    EventKind kind = OneTimeEvent;
    ReminderTimeFields time;
    QString content;  // Memo1, stored trimmed
};
struct EventReminderSaved {
    qint64 id = 0;  // the reminder written
    Refusal refusal;
};
// Adds a reminder (id 0) or changes reminder id: the empty content
// "提醒内容不能为空！" first, then the time. The member's name and card type
// are read from his row when he is still there.
EventReminderSaved SaveEventReminder(Db &db, qint64 id, const EventReminderInput &in);

// The event reminder window's "删除提醒": the reminder's row; the rows
// deleted (0 when it was gone).
int DeleteEventReminder(Db &db, qint64 id);

// --- The front desk's reminder list.

// "该类型的提醒不能删除！" for a birthday, card or locker row of 会员提醒.
Refusal deskReminderDeletable(const QString &kindText);
// Every event reminder of the card with that time and content, and their
// rows of 会员提醒, in one transaction. Returns the reminders deleted.
int DeleteDeskEventReminders(Db &db, const QString &card, const QString &timeText, const QString &content);

// --- The query "提醒查询".

enum class ReminderQuery { All = 0, Birthdays, CardExpiry, LockerExpiry, OneTime, Daily, Monthly, Yearly };
struct ReminderQueryInput {
    ReminderQuery type = ReminderQuery::All;
    int days = 0;               // the number field of a birthday, card or locker query
    QDate from, to;             // one-time: DateEdit3, DateEdit4
    QString timeFrom, timeTo;   // daily: MaskEdit1, MaskEdit2
    QString dayFrom, dayTo;     // monthly: ComboBox2, ComboBox3; yearly: ComboBox5, ComboBox7
    QString monthFrom, monthTo; // yearly: ComboBox4, ComboBox6
};
// Empties 临时事件提醒 and fills it with the query's rows in the order of
// their sources (members by card number, lockers as stored, reminders by
// kind); "所有提醒" takes its day counts from the settings. A time, day or
// month that is no such thing is refused ("提醒时间不正确！") and nothing
// is written.
Refusal RunReminderQuery(Db &db, const ReminderQueryInput &in, const ReminderDays &settings, const QDate &today);
// Empties 临时事件提醒 (the window's opening).
void ClearReminderQuery(Db &db);

}  // namespace yoga

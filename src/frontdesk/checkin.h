#pragma once
// The check-in rules: the ordered tests, the reminder lines of the check-in
// dialog, the opening of a card, the visit and its counters, and taking a
// visit back.

#include "data/db.h"
#include "data/lookups.h"
#include "frontdesk/reminders.h"
#include "settings/cardtypes.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace yoga {

// A day count or a counter that cannot be stored.
inline const QString kValueTooLarge = QStringLiteral("输入的数值太大！");

// A counted card: its type exists and gives a number of visits (not 0).
bool isCountedCard(Db &db, const QString &typeName);

// Kind 1: from <= now "hh:nn" <= to, as text. Kind 2: today is one of the
// ticked weekdays, read as the card-type editor reads them (weekdayTicks: a
// day missing from a short text is not ticked).
bool withinTimeWindow(const TimeWindow &w, const QDateTime &now);

// The tests in their order, on the member as stored: the first refusal's
// text, or empty when the check-in may go on.
QString ValidateCheckIn(Db &db, const QString &cardNumber, const QDateTime &now);
QString ValidateCheckIn(Db &db, const Row &member, const QDateTime &now);

// The reminder lines of the check-in dialog, each ended by "\r\n".
QString CheckInReminderLines(Db &db, const QString &cardNumber, const ReminderDays &days, const QDate &today);
QString CheckInReminderLines(Db &db, const Row &member, const ReminderDays &days, const QDate &today);
// The dialog's memo text: the lines, then the refusal or the first-visit
// note, as the dialog shows them.
QString CheckInMemoText(const QString &reminderLines, const QString &refusal, bool cardOpened);

// Writes a member's 到期日期; an invalid date stores Null (no day limit).
void SetMemberExpiry(Db &db, const QString &cardNumber, const QDate &expiry);

// Opens a card today: 开卡日期 := today; with a day limit, 到期日期 := today + days.
// An expiry past 9999-12-31 is refused (kValueTooLarge) and nothing is written.
struct CardOpening {
    QDate opened;
    QDate expiry;  // invalid when the card has no day limit
    QString refusal;
};
CardOpening OpenCardOnFirstVisit(Db &db, const QString &cardNumber, const QDate &today, qint64 validDays);

// One visit: the card opened on its first visit, a 会员登记 row, the
// counters; all in one transaction, the member's row read once. A counter
// or an expiry that cannot be stored refuses the visit (refusal), and
// nothing is written.
struct CheckInRecord {
    QString refusal;
    qint64 visitId = 0;
    int visits = 0;     // 刷卡次数 after the visit
    int remaining = 0;  // 有效次数 after the visit
    bool counted = false;
    bool opened = false;  // this visit opened the card
    CardOpening opening;
};
CheckInRecord RecordCheckIn(Db &db, const QString &cardNumber, const QDateTime &now, const QString &operatorName);

// Takes a visit of the card back and returns its counters; nothing changes
// when the card has no visit of that id, or when a counter would not fit
// (refusal).
struct VisitDeletion {
    QString refusal;
    bool deleted = false;
    int visits = 0;
    int remaining = 0;
    bool counted = false;
};
VisitDeletion DeleteVisitRecord(Db &db, const QString &cardNumber, qint64 visitId);

}  // namespace yoga

#pragma once
// The rules of the front desk's member panel: what each value label shows,
// the red hint, the card type's time window, the numbered visit list and the
// member's coach.

#include "data/db.h"
#include "data/lookups.h"
#include "frontdesk/reminders.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace yoga {


// The time window of a card type row: "08:00 至 12:00" for hours,
// "一三五" for weekdays, empty when the type has none.
QString TimeWindowText(const Row &cardType);
// The same by type name; empty when the type does not exist.
QString CardTypeTimeWindow(Db &db, const QString &typeName);

// The member's leave rows (编号, 开始日期, 结束日期), as the desk's leave grid holds them.
QVector<Row> memberLeaves(Db &db, const QString &cardNumber);
// The leave that covers the day, the first entered when several do; nullptr when none.
const Row *leaveOnDay(const QVector<Row> &leaves, const QDate &day);

// The hint of Label43. lockerExpiry is Label40's text ("yyyy-mm-dd" or empty).
QString MemberAlertText(const Row &member, const QVector<Row> &leaves, const QString &lockerExpiry,
                        const ReminderDays &days, const QDate &today);
// The same, reading the member's leave rows.
QString MemberAlertText(Db &db, const Row &member, const QString &lockerExpiry, const ReminderDays &days,
                        const QDate &today);

// The texts of Label25 to Label43 and the photo path of one member.
struct MemberPanelTexts {
    std::array<QString, 19> values;  // Label25 .. Label43
    QString photoPath;
    QString &label(int number) { return values[number - 25]; }
    const QString &label(int number) const { return values[number - 25]; }
};
// What the panel shows besides the member's row, that the desk also shows in
// its grids: the leave rows and the latest visit's 登记时间 (empty: none).
struct PanelRows {
    QVector<Row> leaves;
    QString lastVisit;
};
MemberPanelTexts ReadMemberPanel(Db &db, const Row &member, const PanelRows &rows, const ReminderDays &days,
                                 const QDate &today);
// The member's latest 登记时间 ("上次来访"), empty when he has none.
QString lastVisitOf(Db &db, const QString &cardNumber);
// The same, reading those rows.
MemberPanelTexts ReadMemberPanel(Db &db, const Row &member, const ReminderDays &days, const QDate &today);

// Refills 临时会员登记 with the member's visits numbered from 1, oldest first;
// the list shows them newest first. Runs in the caller's transaction.
void RebuildVisitList(Db &db, const QString &cardNumber);

// Empties the shown member's two lists, 会员提醒 and 临时会员登记.
void ClearMemberLists(Db &db);

// Sets (or, with an empty name, clears) the member's coach 健身教练.
void SetMemberCoach(Db &db, const QString &cardNumber, const QString &coachName);

}  // namespace yoga

#pragma once
// Leave: a period during which the card is suspended, one row of 会员请假,
// and the card's expiry pushed back by its days (LeaveExtension). Recording,
// ending and deleting a leave are each one transaction, and each moves the
// stored expiry, never the one a window shows.

#include "data/records.h"
#include "data/refusal.h"

#include <QDate>
#include <QString>

namespace yoga {
class Db;
class Row;

inline const KeyedTable kLeaveTable{QStringLiteral("会员请假"), QStringLiteral("编号")};

// Whole days of a leave: the end day is not counted (1 to 31 gives 30).
int leaveDays(const QDate &start, const QDate &end);

// What the entry dialog saves.
struct LeaveInput {
    QString card;     // Edit1
    QString name;     // Label11
    QString type;     // Label12
    QString phones;   // MemberPhones: mobile ";" fixed
    QDate start, end;  // DateEdit1, DateEdit2
    QString remark;   // Edit2
    QString operatorName;
    QDate today;      // 请假日期
};

// What a leave action did. The expiry is moved only for a member who has
// one; a card not opened or without a day limit keeps none.
struct LeaveOutcome {
    Refusal refusal;  // empty: written
    qint64 id = 0;    // the leave row
    QString card;     // the member whose leave it is
    int days = 0;     // 请假天数 as stored now
    bool expiryMoved = false;
    QString expiry;   // the new expiry "yyyy-mm-dd" when moved
};

// "保存" of the entry dialog: a member chosen, the end not before the start,
// the card still there, no start before the member's latest leave ends; then
// the row and the expiry + its days.
LeaveOutcome RecordLeave(Db &db, const LeaveInput &in);

// The text the overlap test shows with the latest end date.
QString leaveOverlapText(const QDate &latestEnd);

// The leave row by its id; the shared test of the openers of the end and
// delete dialogs (the refusal, empty when the action may go on).
Refusal endLeaveRefusal(const Row &leave, const QDate &today);
Refusal deleteLeaveRefusal(const Row &leave, const QDate &today);

// "保存" of the end-of-leave dialog: the leave ends on newEnd (its days from
// its start), the expiry moves by the days between the old end and the new.
LeaveOutcome EndLeave(Db &db, qint64 leaveId, const QDate &newEnd, const QDate &today);

// A leave that has not started is deleted and its days taken back.
LeaveOutcome DeleteLeave(Db &db, qint64 leaveId, const QDate &today);

}  // namespace yoga

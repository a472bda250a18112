/*
 * Keeps a member's leave rows and the stored expiry in step. Recording, ending and deleting follow
 * one path: open a transaction, re-read the rows, test them, plan the expiry move, write the leave
 * row, write the expiry, commit. The plan comes before the first write, so a refusal leaves the
 * function with nothing changed. The expiry is shifted by a difference in days and not recomputed,
 * so the day count used here must match the one the leave row was saved with.
 */
#include "members/leave.h"

#include "data/db.h"
#include "data/lookups.h"
#include "frontdesk/checkin.h"

namespace yoga {

namespace {
const QString kDay = QStringLiteral("yyyy-MM-dd");
const QString kStartColumn = QStringLiteral("开始日期");
const QString kEndColumn = QStringLiteral("结束日期");

std::optional<Row> leaveRow(Db &db, qint64 id) {
    const Rows r = db.query(QStringLiteral("select * from [会员请假] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
    if (r.empty()) return std::nullopt;
    return r.first();
}

const Refusal kLeaveGone = Refusal::warning(QStringLiteral("该请假记录已经不存在！"));

// LeaveExtension: the member's stored expiry moved by some days, when he has
// one. A date the stored form cannot hold is refused before anything is written.
struct ExpiryMove {
    Refusal refusal;
    bool moved = false;
    QDate expiry;
};

// Only reads; the caller writes the result later through writeExpiry. A negative number of days
// pulls the expiry back. A missing member gives an empty plan and no refusal, so a leave row whose
// member is gone can still be ended or deleted.
ExpiryMove planExpiryMove(Db &db, const QString &card, int days) {
    ExpiryMove m;
    const std::optional<Row> member = memberRow(db, card);
    if (!member) return m;
    const QDate old = member->date(QStringLiteral("到期日期"));
    if (!old.isValid()) return m;  // none, or a stored text that is no date: left alone
    if (!storableDate(old, days)) {
        m.refusal = Refusal::warning(QStringLiteral("会员的到期日期超出范围，不能修改！"));
        return m;
    }
    m.expiry = old.addDays(days);
    m.moved = true;
    return m;
}

// The card is filled in even when no expiry moves, so the caller knows whose leave it was.
void writeExpiry(Db &db, const QString &card, const ExpiryMove &m, LeaveOutcome &out) {
    out.card = card;
    if (!m.moved) return;
    SetMemberExpiry(db, card, m.expiry);
    out.expiryMoved = true;
    out.expiry = m.expiry.toString(kDay);
}

LeaveOutcome refused(const Refusal &r) {
    LeaveOutcome out;
    out.refusal = r;
    return out;
}

// The latest end of the member's leaves; rows whose end is no date do not count.
QDate latestLeaveEnd(Db &db, const QString &card) {
    const Rows r = db.query(QStringLiteral("select [结束日期] from [会员请假] where [会员卡号]=:hykh order by [结束日期] DESC"),
                            {{QStringLiteral("hykh"), card}});
    // Rows come latest first, but a stored text that is no date can sort ahead of real dates,
    // hence the loop to the first valid one.
    for (const Row &row : r.rows)
        if (const QDate d = row.date(kEndColumn); d.isValid()) return d;
    return {};
}
}  // namespace

// Negative when the end lies before the start, 0 when both are the same day; callers test the
// order first.
int leaveDays(const QDate &start, const QDate &end) { return int(start.daysTo(end)); }

QString leaveOverlapText(const QDate &latestEnd) {
    return QStringLiteral("该会员的假期还没完，在假期内不能重复请假。\n该会员的请假到期时间为：") +
           latestEnd.toString(kDay) + QStringLiteral("！");
}

LeaveOutcome RecordLeave(Db &db, const LeaveInput &in) {
    const QString card = in.card.trimmed();
    if (card.isEmpty()) return refused(Refusal::warning(QStringLiteral("请选择会员！")));
    if (!storableDate(in.start)) return refused(Refusal::warning(QStringLiteral("开始日期不正确！"), QStringLiteral("DateEdit1")));
    if (!storableDate(in.end)) return refused(Refusal::warning(QStringLiteral("结束日期不正确！"), QStringLiteral("DateEdit2")));
    if (in.end < in.start)
        return refused(Refusal::warning(QStringLiteral("开始时间不能大于结束时间！"), QStringLiteral("DateEdit1")));

    Transaction t(db);
    if (!memberRow(db, card)) return refused(Refusal::warning(QStringLiteral("会员卡号不存在！")));
    // A leave may start on the day the latest one ends: with a latest end on the 10th, a start on
    // the 10th passes and one on the 9th is refused. Only the latest end counts, so a period lying
    // wholly before an existing leave is refused too.
    if (const QDate latest = latestLeaveEnd(db, card); latest.isValid() && latest > in.start)
        return refused(Refusal::warning(leaveOverlapText(latest), QStringLiteral("DateEdit1")));
    const int days = leaveDays(in.start, in.end);
    const ExpiryMove move = planExpiryMove(db, card, days);
    if (move.refusal) return refused(move.refusal);

    db.exec(QStringLiteral("insert into [会员请假] ([会员卡号],[会员姓名],[会员类型],[联系电话],[请假日期],[开始日期],"
                           "[结束日期],[请假天数],[操作员],[备注]) "
                           "values(:hykh,:hyxm,:hylx,:lxdh,:qjrq,:ksrq,:jsrq,:qjts,:czy,:bz)"),
            {{QStringLiteral("hykh"), card},
             {QStringLiteral("hyxm"), in.name},
             {QStringLiteral("hylx"), in.type},
             {QStringLiteral("lxdh"), in.phones},
             {QStringLiteral("qjrq"), in.today},
             {QStringLiteral("ksrq"), in.start},
             {QStringLiteral("jsrq"), in.end},
             {QStringLiteral("qjts"), days},
             {QStringLiteral("czy"), in.operatorName},
             {QStringLiteral("bz"), in.remark.trimmed()}});
    LeaveOutcome out;
    // Read straight after the insert, before the expiry update runs another statement on the
    // connection.
    out.id = db.lastInsertId();
    out.days = days;
    writeExpiry(db, card, move, out);
    t.commit();
    return out;
}

// A leave ending today already counts as over; only an end after today can still be changed.
Refusal endLeaveRefusal(const Row &leave, const QDate &today) {
    const QDate end = leave.date(kEndColumn);
    if (!end.isValid() || end <= today) return Refusal::warning(QStringLiteral("假期结束时间已到，不能销假！"));
    return {};
}

// Complements the end-of-leave action: a leave starting today has begun and can't be deleted, one
// starting tomorrow can. An unreadable start is refused as well, so DeleteLeave can count from it.
Refusal deleteLeaveRefusal(const Row &leave, const QDate &today) {
    const QDate start = leave.date(kStartColumn);
    if (!start.isValid() || start <= today)
        return Refusal::warning(QStringLiteral("假期已经开始执行不能删除，请使用销假功能！"));
    return {};
}

LeaveOutcome EndLeave(Db &db, qint64 leaveId, const QDate &newEnd, const QDate &today) {
    if (!storableDate(newEnd)) return refused(Refusal::warning(QStringLiteral("销假时间不正确！"), QStringLiteral("DateEdit1")));
    Transaction t(db);
    const std::optional<Row> leave = leaveRow(db, leaveId);
    if (!leave) return refused(kLeaveGone);
    // Tested again inside the transaction, because the row may have changed since the dialog was
    // opened.
    if (const Refusal r = endLeaveRefusal(*leave, today)) return refused(r);
    const QDate start = leave->date(kStartColumn);
    if (!start.isValid() || newEnd < start)
        return refused(Refusal::warning(QStringLiteral("销假时间不能小于开始时间！"), QStringLiteral("DateEdit1")));
    const QString card = leave->str(QStringLiteral("会员卡号"));
    // Counts from the old end to the new one. With a stored end on the 20th and a new end on the
    // 12th this is -8, and the expiry goes back 8 days. The old end is valid here, since
    // endLeaveRefusal has passed.
    const ExpiryMove move = planExpiryMove(db, card, int(leave->date(kEndColumn).daysTo(newEnd)));
    if (move.refusal) return refused(move.refusal);

    // The stored count is taken afresh from the start: from the 1st to a new end on the 12th gives
    // 11.
    const int days = leaveDays(start, newEnd);
    updateRow(db, kLeaveTable, leaveId, {{kEndColumn, newEnd}, {QStringLiteral("请假天数"), days}});
    LeaveOutcome out;
    out.id = leaveId;
    out.days = days;
    writeExpiry(db, card, move, out);
    t.commit();
    return out;
}

LeaveOutcome DeleteLeave(Db &db, qint64 leaveId, const QDate &today) {
    Transaction t(db);
    const std::optional<Row> leave = leaveRow(db, leaveId);
    if (!leave) return refused(kLeaveGone);
    if (const Refusal r = deleteLeaveRefusal(*leave, today)) return refused(r);
    const QString card = leave->str(QStringLiteral("会员卡号"));
    const QDate end = leave->date(kEndColumn);
    // A leave from the 5th to the 15th gives 10, so the plan below takes 10 days off the expiry.
    // With an unreadable end no day count can be derived, and the expiry keeps its date.
    const int days = end.isValid() ? leaveDays(leave->date(kStartColumn), end) : 0;
    const ExpiryMove move = planExpiryMove(db, card, -days);
    if (move.refusal) return refused(move.refusal);

    deleteRow(db, kLeaveTable, leaveId);
    // days stays 0, as no row is left to hold a count.
    LeaveOutcome out;
    out.id = leaveId;
    writeExpiry(db, card, move, out);
    t.commit();
    return out;
}

}  // namespace yoga

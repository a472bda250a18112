/*
 * Holds the rules and the SQL for renting, reserving, renewing and returning lockers. Three tables
 * have to agree: the locker row carries state, renter and current rental id, the member row
 * carries the locker number, and 衣柜出租 gains the rental and return rows. Renting, reserving,
 * renewing and returning reread the locker by id inside a transaction, then refuse or write, and
 * commit last; callers pass raw input and read the result or the refusal from the outcome. A
 * reservation waits in 临时衣柜出租 until applyLockerReservation turns it into a rental.
 */
#include "lockers/lockerrental.h"

#include "data/db.h"
#include "data/lookups.h"
#include "data/money.h"
#include "goods/stockjournal.h"
#include "lockers/lockersetup.h"

namespace yoga {

const QString kNotTheMembersLocker = QStringLiteral("该会员没有租用该衣柜！");

namespace {
QString p(const char *name) { return QString::fromLatin1(name); }

// One row of 衣柜出租.
struct RentalRow {
    // Callers fill this struct by position, so moving or adding a field shifts the values in their
    // brace lists.
    QString card, name, type, locker;
    QDateTime registered;
    QString kind;
    QDate start, end;  // invalid: Null
    double rent = 0, deposit = 0;
    QString remark;
};

// Returns the new row's id. For a rental it is stored as the locker's 出租编号, and that link is how a
// later renewal finds the row to add its fee to. Amounts are rounded here, so callers may pass
// plain sums.
qint64 insertRentalRow(Db &db, const RentalRow &r) {
    db.exec(QStringLiteral("insert into [衣柜出租] ([会员卡号],[会员姓名],[会员类型],[衣柜编号],[登记日期],[出租状态],"
                           "[起始日期],[截止日期],[租金],[押金],[备注]) "
                           "values(:hykh,:hyxm,:hylx,:ygbh,:djrq,:czzt,:qsrq,:jzrq,:zj,:yj,:bz)"),
            {{p("hykh"), r.card},
             {p("hyxm"), r.name},
             {p("hylx"), r.type},
             {p("ygbh"), r.locker},
             {p("djrq"), r.registered},
             {p("czzt"), r.kind},
             {p("qsrq"), r.start},
             {p("jzrq"), r.end},
             {p("zj"), roundMoney(r.rent)},
             {p("yj"), roundMoney(r.deposit)},
             {p("bz"), r.remark}});
    return db.lastInsertId();
}

// The locker row after a rental; by its id, since a number may be stored twice.
void markRented(Db &db, qint64 lockerId, const QString &card, const QString &name, const QString &type,
                const QDate &end, bool temporary, qint64 rentalId) {
    db.exec(QStringLiteral("update [衣柜设置] set [状态]=:zt,[会员卡号]=:hykh,[会员姓名]=:hyxm,[会员类型]=:hylx,"
                           "[到期日期]=:dqrq,[临时出租]=:lscz,[出租编号]=:czbh where [编号]=:bh"),
            {{p("zt"), kLockerRented},
             {p("hykh"), card},
             {p("hyxm"), name},
             {p("hylx"), type},
             {p("dqrq"), end},
             {p("lscz"), temporary},
             {p("czbh"), rentalId},
             {p("bh"), lockerId}});
}

void pointMemberTo(Db &db, const QString &card, const QString &locker) {
    db.exec(QStringLiteral("update [会员信息] set [衣柜编号]=:ygbh where [会员卡号]=:hykh"),
            {{p("ygbh"), locker}, {p("hykh"), card}});
}

// Asks the locker rows and not the member's 衣柜编号, so a leftover pointer alone does not block a
// rental.
bool rentsALocker(Db &db, const QString &card) {
    return !db.query(QStringLiteral("select [编号] from [衣柜设置] where [会员卡号]=:hykh and [状态]=:zt"),
                     {{p("hykh"), card}, {p("zt"), kLockerRented}})
                .empty();
}

// Letter case is ignored: a12 and A12 are the same locker.
bool sameNumber(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The free locker chosen, or the chooser's refusal.
Refusal chosenFreeLocker(Db &db, qint64 id, Locker &out) {
    if (id == 0) return Refusal::warning(QStringLiteral("请首先选择衣柜！"));
    const std::optional<Locker> l = lockerById(db, id);
    // A locker whose row is gone gets the same answer as one that is taken.
    if (!l || l->state != kLockerFree)
        return Refusal::warning(QStringLiteral("该衣柜处于非可用状态，请选择其它的衣柜！"));
    out = *l;
    return {};
}

// The long-term page's rent and period.
Refusal longTermTerms(const RentalInput &in, double &rent) {
    // readPrice writes the amount into rent and returns a text when it refuses; the control name
    // passed along is the form field concerned.
    if (const QString r = readPrice(QStringLiteral("租金"), in.rent, rent); !r.isEmpty())
        return Refusal::warning(r, QStringLiteral("CurrencyEdit1"));
    if (!in.start.isValid()) return Refusal::warning(QStringLiteral("起始日期不能为空！"), QStringLiteral("DateEdit1"));
    if (!in.end.isValid()) return Refusal::warning(QStringLiteral("结束日期不能为空！"), QStringLiteral("DateEdit2"));
    if (Refusal r = dateRefusal(in.start, QStringLiteral("起始日期"), QStringLiteral("DateEdit1"))) return r;
    if (Refusal r = dateRefusal(in.end, QStringLiteral("结束日期"), QStringLiteral("DateEdit2"))) return r;
    // Equal dates pass: 1 May to 1 May is accepted, 1 May to 30 April is refused.
    if (in.end < in.start)
        return Refusal::warning(QStringLiteral("结束日期不能小于起始日期！"), QStringLiteral("DateEdit2"));
    return {};
}

// The locker of a renewal or return: rented, and from the front desk the shown member's.
Refusal rentedLockerFor(Db &db, qint64 id, const QString &deskCard, const QString &notRented, Locker &out) {
    const std::optional<Locker> l = lockerById(db, id);
    if (!l || l->state != kLockerRented) return Refusal::warning(notRented);
    if (!deskCard.isEmpty() && l->card != deskCard) return Refusal::warning(kNotTheMembersLocker);
    out = *l;
    return {};
}

QString currentType(Db &db, const QString &card) {
    const std::optional<Row> m = memberRow(db, card);
    return m ? m->str(QStringLiteral("会员类型")) : QString();
}
}  // namespace

QString renterName(Db &db, const Locker &locker) {
    // A locker without a card has no member row to look up, so the name kept on the locker is
    // used.
    if (locker.card.isEmpty()) return locker.memberName;
    const std::optional<Row> m = memberRow(db, locker.card);
    return m ? m->str(QStringLiteral("会员姓名")) : locker.memberName;
}

Locker lockerOf(const Row &r) {
    Locker l;
    l.id = r.integer(QStringLiteral("编号"));
    l.number = r.str(QStringLiteral("衣柜编号"));
    l.name = r.str(QStringLiteral("衣柜名称"));
    l.deposit = roundMoney(r.real(QStringLiteral("押金")));
    l.state = r.str(QStringLiteral("状态"));
    l.card = r.str(QStringLiteral("会员卡号"));
    l.memberName = r.str(QStringLiteral("会员姓名"));
    l.memberType = r.str(QStringLiteral("会员类型"));
    l.expiry = r.date(QStringLiteral("到期日期"));
    l.remark = r.str(QStringLiteral("备注"));
    l.temporary = r.boolean(QStringLiteral("临时出租"));
    l.rentalId = r.integer(QStringLiteral("出租编号"));
    return l;
}

std::optional<Locker> lockerById(Db &db, qint64 id) {
    const Rows r = db.query(QStringLiteral("select * from [衣柜设置] where [编号]=:bh"), {{p("bh"), id}});
    if (r.empty()) return std::nullopt;
    return lockerOf(r.first());
}

std::optional<Locker> lockerByNumber(Db &db, const QString &number, const QString &card) {
    const Rows r = db.query(sql::kLockerByNumber, {{p("ygbh"), number}});
    if (r.empty()) return std::nullopt;
    for (const Row &row : r.rows) {
        const Locker l = lockerOf(row);
        // Numbers can repeat. If the first row numbered 8 is free and the second is rented to this
        // card, the second is returned; with no such match the first row stands in.
        if (!card.isEmpty() && l.card == card && l.state == kLockerRented) return l;
    }
    return lockerOf(r.first());
}

std::optional<Locker> rentedLocker(Db &db, const QString &number, const QString &card) {
    std::optional<Locker> l = lockerByNumber(db, number, card);
    // lockerByNumber may have fallen back to a free locker or someone else's, so renter and state
    // are tested again.
    if (!l || card.isEmpty() || l->card != card || l->state != kLockerRented) return std::nullopt;
    return l;
}

RentalOutcome rentLocker(Db &db, const RentalInput &in) {
    RentalOutcome out;
    const bool temporary = in.kind == RentalKind::Temporary;
    const QString card = in.card.trimmed();
    if (card.isEmpty()) {
        out.refusal = Refusal::warning(QStringLiteral("请首先选择会员！"));
        return out;
    }
    Transaction t(db);
    Locker locker;
    if ((out.refusal = chosenFreeLocker(db, in.lockerId, locker))) return out;
    const std::optional<Row> member = memberRow(db, card);
    if (!member) {
        out.refusal = Refusal::warning(QStringLiteral("会员卡号不存在！"));
        return out;
    }
    // A second locker would leave the first rented to a member who no longer points to it.
    if (rentsALocker(db, card)) {
        out.refusal = Refusal::warning(QStringLiteral("该会员已租用衣柜！"));
        return out;
    }
    double rent = 0;
    // A temporary rental skips the terms, so its rent stays 0 and the typed rent and dates are
    // ignored.
    if (!temporary && (out.refusal = longTermTerms(in, rent))) return out;

    out.locker = locker.number;
    out.lockerName = locker.name;
    out.deposit = locker.deposit;
    out.rent = rent;
    out.temporary = temporary;
    // A temporary rental begins and ends on the day of in.now: taken on 3 May at 14:20, both dates
    // are 3 May.
    out.start = temporary ? in.now.date() : in.start;
    out.end = temporary ? in.now.date() : in.end;
    out.card = card;
    out.name = member->str(QStringLiteral("会员姓名"));
    out.type = member->str(QStringLiteral("会员类型"));
    // The rental row goes in first because the locker row needs its id.
    out.rentalId = insertRentalRow(db, {out.card, out.name, out.type, out.locker, in.now, kRentalRow, out.start,
                                        out.end, rent, out.deposit, in.remark.trimmed()});
    markRented(db, locker.id, out.card, out.name, out.type, out.end, temporary, out.rentalId);
    pointMemberTo(db, card, out.locker);
    t.commit();
    return out;
}

// No member is looked up, since the reservation comes before his save; in.card is only handed back
// in the outcome and not stored, and rentalId stays 0.
RentalOutcome reserveLocker(Db &db, const RentalInput &in) {
    RentalOutcome out;
    Transaction t(db);
    Locker locker;
    if ((out.refusal = chosenFreeLocker(db, in.lockerId, locker))) return out;
    double rent = 0;
    if ((out.refusal = longTermTerms(in, rent))) return out;
    out.locker = locker.number;
    out.lockerName = locker.name;
    out.deposit = locker.deposit;
    out.rent = rent;
    out.start = in.start;
    out.end = in.end;
    out.card = in.card.trimmed();
    // Keeps the table at one reservation. Deleting and inserting in one transaction means a failed
    // insert keeps the earlier one.
    db.exec(QStringLiteral("delete from [临时衣柜出租]"));
    db.exec(QStringLiteral("insert into [临时衣柜出租] ([衣柜编号],[衣柜名称],[登记日期],[起始日期],[截止日期],[租金],"
                           "[押金],[备注]) values(:ygbh,:ygmc,:djrq,:qsrq,:jzrq,:zj,:yj,:bz)"),
            {{p("ygbh"), out.locker},
             {p("ygmc"), out.lockerName},
             {p("djrq"), in.now},
             {p("qsrq"), out.start},
             {p("jzrq"), out.end},
             {p("zj"), rent},
             {p("yj"), out.deposit},
             {p("bz"), in.remark.trimmed()}});
    t.commit();
    return out;
}

Reservation applyLockerReservation(Db &db, const QString &locker, const QString &card, const QString &name,
                                   const QString &type) {
    if (locker.isEmpty()) return Reservation::None;
    Transaction t(db);
    const Rows work = db.query(QStringLiteral("select * from [临时衣柜出租] order by rowid"));
    // With a number stored twice, the free row with the lowest 编号 is taken.
    const Rows free = db.query(QStringLiteral("select * from [衣柜设置] where [衣柜编号]=:ygbh and [状态]=:zt "
                                              "order by [编号]"),
                               {{p("ygbh"), locker}, {p("zt"), kLockerFree}});
    // Only the reservation member entry shows, and only while nobody took the locker meanwhile.
    if (work.empty() || work.first().str(QStringLiteral("衣柜编号")) != locker || free.empty()) {
        // The member must not keep the number of a locker he doesn't rent, so this branch writes
        // and commits too.
        pointMemberTo(db, card, QString());
        t.commit();
        return Reservation::NotFree;
    }
    const Row &w = work.first();
    const QDate end = w.date(QStringLiteral("截止日期"));
    // The terms come from the reservation, including its registration time, so the row shows when
    // the locker was reserved and not when the member was saved.
    const qint64 rentalId =
        insertRentalRow(db, {card, name, type, locker, w.dateTime(QStringLiteral("登记日期")), kRentalRow,
                             w.date(QStringLiteral("起始日期")), end, w.real(QStringLiteral("租金")),
                             w.real(QStringLiteral("押金")), w.str(QStringLiteral("备注"))});
    markRented(db, free.first().integer(QStringLiteral("编号")), card, name, type, end, false, rentalId);
    pointMemberTo(db, card, locker);
    t.commit();
    return Reservation::Applied;
}

// Counts from the old end even when it has passed: an end of 1 March gives 30 May whatever today
// is. Where 90 more days no longer fit, the last storable date is proposed.
QDate proposedRenewalEnd(const QDate &end, const QDate &today) {
    const QDate base = storableDate(end) ? end : today;
    if (!storableDate(base, 90)) return kLastStoredDate;
    return base.addDays(90);
}

LockerChangeOutcome renewLocker(Db &db, const LockerRenewalInput &in) {
    LockerChangeOutcome out;
    if (!in.newEnd.isValid()) {
        out.refusal = Refusal::warning(QStringLiteral("截止日期不能为空！"), QStringLiteral("DateEdit1"));
        return out;
    }
    if ((out.refusal = dateRefusal(in.newEnd, QStringLiteral("截止日期"), QStringLiteral("DateEdit1")))) return out;
    if (const QString r = readPrice(QStringLiteral("续费金额"), in.fee, out.fee); !r.isEmpty()) {
        out.refusal = Refusal::warning(r, QStringLiteral("CurrencyEdit1"));
        return out;
    }
    Transaction t(db);
    // l refers into the outcome, and the updates below don't change it, so callers receive the
    // locker as it was.
    Locker &l = out.locker;
    if ((out.refusal =
             rentedLockerFor(db, in.lockerId, in.deskCard, kNotRentedNoRenewal, l)))
        return out;
    out.oldEnd = l.expiry;
    out.newEnd = in.newEnd;
    const QString remark = in.remark.trimmed();
    const Rows current = db.query(QStringLiteral("select * from [衣柜出租] where [编号]=:bh"), {{p("bh"), l.rentalId}});
    // The id alone isn't enough: the row must also be a 租用 row and carry this locker's number.
    // Otherwise the fee would land on a return row or on another locker's rental.
    const bool found = !current.empty() && current.first().str(QStringLiteral("出租状态")) == kRentalRow &&
                       sameNumber(current.first().str(QStringLiteral("衣柜编号")), l.number);
    if (found) {
        out.rentalId = l.rentalId;
        // The fee adds to the rent already booked: 300 plus a fee of 150 becomes 450. The remark
        // is replaced, even by an empty one.
        db.exec(QStringLiteral("update [衣柜出租] set [租金]=:zj,[截止日期]=:jzrq,[备注]=:bz where [编号]=:bh"),
                {{p("zj"), roundMoney(current.first().real(QStringLiteral("租金")) + out.fee)},
                 {p("jzrq"), in.newEnd},
                 {p("bz"), remark},
                 {p("bh"), out.rentalId}});
    } else {
        // Changing no row would lose the fee: the renewal becomes the locker's current rental.
        const QString type = l.card.isEmpty() ? l.memberType : currentType(db, l.card);
        // The new row starts where the old period ended, or today without an end date, and carries
        // deposit 0 because a renewal books only the fee.
        out.rentalId =
            insertRentalRow(db, {l.card, renterName(db, l), type, l.number, in.now, kRentalRow,
                                 l.expiry.isValid() ? l.expiry : in.now.date(), in.newEnd, out.fee, 0, remark});
        out.newRentalRow = true;
    }
    // Storing the id lets the next renewal find this row, also when it was just added.
    db.exec(QStringLiteral("update [衣柜设置] set [到期日期]=:dqrq,[临时出租]=:lscz,[出租编号]=:czbh where [编号]=:bh"),
            {{p("dqrq"), in.newEnd}, {p("lscz"), false}, {p("czbh"), out.rentalId}, {p("bh"), l.id}});
    t.commit();
    return out;
}

LockerChangeOutcome returnLocker(Db &db, const LockerReturnInput &in) {
    LockerChangeOutcome out;
    Transaction t(db);
    Locker &l = out.locker;
    if ((out.refusal =
             rentedLockerFor(db, in.lockerId, in.deskCard, kNotRentedNoReturn, l)))
        return out;
    // The locker is freed in the database only; l still holds the old card, number and deposit
    // that the next statements need.
    db.exec(QStringLiteral("update [衣柜设置] set [状态]=:zt,[会员卡号]='',[会员姓名]='',[会员类型]='',[到期日期]=:dqrq,"
                           "[临时出租]=:lscz,[出租编号]=0 where [编号]=:bh"),
            {{p("zt"), kLockerFree}, {p("dqrq"), QVariant()}, {p("lscz"), false}, {p("bh"), l.id}});
    // Only his pointer to this locker: a member's other locker keeps him.
    db.exec(QStringLiteral("update [会员信息] set [衣柜编号]='' where [会员卡号]=:hykh and [衣柜编号]=:ygbh"),
            {{p("hykh"), l.card}, {p("ygbh"), l.number}});
    // A locker set rented by hand took no deposit from anyone.
    out.depositRefunded = !l.card.isEmpty();
    // The refund is a negative deposit: 100 is stored as -100. The amount comes from the locker
    // row, not from the rental row, and the return row has no period and no rent.
    insertRentalRow(db, {l.card, renterName(db, l), currentType(db, l.card), l.number, in.now, kReturnRow, QDate(), QDate(),
                         0, out.depositRefunded ? -l.deposit : 0, QString()});
    t.commit();
    return out;
}

}  // namespace yoga

#pragma once
// Renting, reserving, renewing and returning lockers. A rental is a "租用"
// row of 衣柜出租, the locker row carrying its renter, end date and id, and
// the member row pointing to the locker; a return adds a "退柜" row that
// pays the deposit back. Each action is one transaction; every refusal
// comes before the first write.

#include "data/refusal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace yoga {
class Db;
class Row;

// 衣柜出租.出租状态
inline const QString kRentalRow = QStringLiteral("租用");
inline const QString kReturnRow = QStringLiteral("退柜");

// Only a rented locker is renewed or returned, only a free one rented: the
// status window refuses them from its row, the rules again from the stored one.
inline const QString kNotRentedNoRenewal = QStringLiteral("该衣柜处于非租用状态，不能续费！");
inline const QString kNotRentedNoReturn = QStringLiteral("该衣柜处于非租用状态，不能退柜！");
inline const QString kNotFreeNoRental = QStringLiteral("该衣柜处于不可用状态，不能出租！");

// "该会员没有租用该衣柜！": the front desk's locker is no longer the shown member's.
extern const QString kNotTheMembersLocker;

// A locker row of 衣柜设置.
struct Locker {
    qint64 id = 0;
    QString number, name;
    double deposit = 0;
    QString state;
    QString card, memberName, memberType;  // the renter
    QDate expiry;                          // invalid: none
    QString remark;
    bool temporary = false;
    qint64 rentalId = 0;
};
Locker lockerOf(const Row &row);
std::optional<Locker> lockerById(Db &db, qint64 id);
// The locker of a number the member rents, or, when he rents none of that
// number, the first locker of the number; nullopt when there is none.
std::optional<Locker> lockerByNumber(Db &db, const QString &number, const QString &card = {});
// The renter's name as it is now (the locker row keeps the one he rented
// under): the member's, or the locker row's when he is gone. The return row
// and the return dialog take it.
QString renterName(Db &db, const Locker &locker);
// The locker of a number rented to the member; nullopt when he rents none.
std::optional<Locker> rentedLocker(Db &db, const QString &number, const QString &card);

enum class RentalKind { LongTerm, Temporary };

struct RentalInput {
    qint64 lockerId = 0;  // 0: none chosen
    QString card;         // the renter; empty: none picked
    RentalKind kind = RentalKind::LongTerm;
    QDate start, end;     // long-term
    QString rent;         // long-term, as typed
    QString remark;
    QDateTime now;
};

// What a rental or reservation stored, for the receipt and the write-back.
struct RentalOutcome {
    Refusal refusal;  // set: nothing was written
    qint64 rentalId = 0;
    QString locker, lockerName;
    double deposit = 0, rent = 0;
    QDate start, end;
    bool temporary = false;
    QString card, name, type;  // the renter as stored
};

// Rents a free locker to a member who rents none: the rental row, the locker
// row (by its id: a file may hold a number twice) and the member's 衣柜编号.
// The renter's name and card type are his stored ones.
RentalOutcome rentLocker(Db &db, const RentalInput &in);

// Member entry's reservation: the one row of 临时衣柜出租 for a free locker,
// which the new member's save turns into a rental. The locker is not touched.
RentalOutcome reserveLocker(Db &db, const RentalInput &in);

enum class Reservation { None, Applied, NotFree };
// Inside the new member's save: when `locker` (member entry's Edit11) is the
// reserved locker and still free, it is rented to the member; otherwise the
// member is saved without a locker. None when `locker` is empty.
Reservation applyLockerReservation(Db &db, const QString &locker, const QString &card, const QString &name,
                                   const QString &type);

struct LockerRenewalInput {
    qint64 lockerId = 0;
    QString deskCard;  // from the front desk: the member shown, who must rent the locker
    QDate newEnd;      // invalid: empty
    QString fee;       // as typed
    QString remark;
    QDateTime now;
};

struct LockerChangeOutcome {
    Refusal refusal;  // set: nothing was written
    Locker locker;    // as it was before
    QDate oldEnd, newEnd;
    double fee = 0;
    qint64 rentalId = 0;
    bool newRentalRow = false;  // the locker had no current rental: a row was added
    bool depositRefunded = false;
};

// The end date a renewal proposes: 90 days after the current end, or after
// today when the locker has none; never past 9999-12-31.
QDate proposedRenewalEnd(const QDate &end, const QDate &today);

// Moves the end date and adds the fee to the current rental row (a locker
// without one gets a new row, so that the fee is recorded); the locker is
// long-term afterwards.
LockerChangeOutcome renewLocker(Db &db, const LockerRenewalInput &in);

struct LockerReturnInput {
    qint64 lockerId = 0;
    QString deskCard;  // as for a renewal
    QDateTime now;
};

// Frees the locker, clears the renter's pointer to it and books the deposit
// back in a "退柜" row under his name and card type as they are now (nothing
// back for a locker that has no renter).
LockerChangeOutcome returnLocker(Db &db, const LockerReturnInput &in);

}  // namespace yoga

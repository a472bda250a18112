#pragma once
// The club's lockers (衣柜设置): a numbered series added in one go, one
// locker changed, one deleted. Rental, renewal and return change a locker's
// state and renter elsewhere (lockerrental.h).

#include "data/records.h"
#include "data/refusal.h"

#include <QString>
#include <QStringList>

namespace yoga {
class Db;

// 衣柜设置.状态, in the order the editor lists them.
inline const QString kLockerFree = QStringLiteral("可用");
inline const QString kLockerRented = QStringLiteral("已租");
inline const QString kLockerDamaged = QStringLiteral("损坏");
inline const QString kLockerOccupied = QStringLiteral("占用");
inline const QStringList kLockerStates = {kLockerFree, kLockerRented, kLockerDamaged, kLockerOccupied};

// A rented locker is neither changed nor deleted: the list refuses it from
// its row, the rules again from the stored one.
inline const QString kRentedNotChanged = QStringLiteral("该衣柜处于已租状态，不能修改！");
inline const QString kRentedNotDeleted = QStringLiteral("该衣柜处于已租状态，不能删除！");

inline const KeyedTable kLockerTable{QStringLiteral("衣柜设置"), QStringLiteral("编号")};

// The most lockers one series adds.
constexpr int kMaxLockerSeries = 1000;

// "增加衣柜" as typed: the numbers (digits; empty is 0), the prefix, the deposit, the remark.
struct LockerSeriesInput {
    QString start, end, prefix, deposit, remark;
};

// "修改衣柜" as typed, for the locker of `id`.
struct LockerChangeInput {
    qint64 id = 0;
    QString number, name, deposit, state, remark;
};

// The numbers of a series: prefix + each number from start to end in plain
// decimal (A8, A9, A10); or the refusal of the numbers.
struct LockerNumbers {
    Refusal refusal;
    QStringList numbers;
};
LockerNumbers lockerSeriesNumbers(const LockerSeriesInput &in);

// Adds the series in one transaction, or none of it: refused when any of
// its numbers exists already. Returns the refusal, empty when added.
Refusal addLockerSeries(Db &db, const LockerSeriesInput &in);
// Changes a locker; refused while it is rented, or when its new number is
// another locker's.
Refusal changeLocker(Db &db, const LockerChangeInput &in);
// Deletes a locker that is not rented; its rental records stay.
Refusal deleteLocker(Db &db, qint64 id);

// The stored state of a locker, empty when it is gone.
QString lockerState(Db &db, qint64 id);

}  // namespace yoga

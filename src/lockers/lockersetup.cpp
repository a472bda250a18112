/*
 * Adds lockers as a numbered series, and changes or deletes single ones. lockerSeriesNumbers works
 * out the numbers from the typed bounds without touching the database, and addLockerSeries stores
 * them. The writing functions test the stored rows inside the transaction that changes them and
 * commit last, so a refusal leaves the table as it was. A rented locker is neither changed nor
 * deleted here, because its row carries the renter and the rental id.
 */
#include "lockers/lockersetup.h"

#include "data/db.h"
#include "goods/stockjournal.h"
#include "settings/typedinput.h"

namespace yoga {

namespace {
const QString kNumberExists = QStringLiteral("衣柜编号已存在！");

// otherThan leaves a locker's own row out of the search, so it can keep its number when changed. A
// new locker has no row yet and uses the default 0.
bool numberTaken(Db &db, const QString &number, qint64 otherThan = 0) {
    return !db.query(QStringLiteral("select [编号] from [衣柜设置] where [衣柜编号]=:ygbh and [编号]<>:bh"),
                     {{QStringLiteral("ygbh"), number}, {QStringLiteral("bh"), otherThan}})
                .empty();
}
}  // namespace

LockerNumbers lockerSeriesNumbers(const LockerSeriesInput &in) {
    LockerNumbers out;
    int start = 0, end = 0;
    if (const QString r = readCount(QStringLiteral("起始编号"), in.start, start); !r.isEmpty()) {
        out.refusal = Refusal::error(r, QStringLiteral("Edit1"));
        return out;
    }
    if (const QString r = readCount(QStringLiteral("结束编号"), in.end, end); !r.isEmpty()) {
        out.refusal = Refusal::error(r, QStringLiteral("Edit2"));
        return out;
    }
    if (end < start) {
        out.refusal = Refusal::error(QStringLiteral("结束编号不能小于起始编号！"), QStringLiteral("Edit2"));
        return out;
    }
    // One transaction holds the series; a slip of a digit should not add a million lockers.
    if (qint64(end) - start + 1 > kMaxLockerSeries) {
        // The count includes both ends, so 1 to 100 is 100 lockers. It is taken in 64 bits because
        // 0 up to the largest int would overflow an int.
        out.refusal = Refusal::error(QStringLiteral("一次最多只能增加%1个衣柜！").arg(kMaxLockerSeries),
                                     QStringLiteral("Edit2"));
        return out;
    }
    const QString prefix = in.prefix.trimmed();
    // Prefix "A" with 8 to 11 gives A8, A9, A10 and A11, without padding zeros. The 64-bit counter
    // can step past the largest int, so the loop ends even when that is the upper bound.
    for (qint64 n = start; n <= end; ++n) out.numbers << prefix + QString::number(n);
    return out;
}

Refusal addLockerSeries(Db &db, const LockerSeriesInput &in) {
    const LockerNumbers series = lockerSeriesNumbers(in);
    if (series.refusal) return series.refusal;
    double deposit = 0;
    if (const QString r = readPrice(QStringLiteral("押金"), in.deposit, deposit); !r.isEmpty())
        return Refusal::error(r, QStringLiteral("CurrencyEdit1"));
    const QString remark = in.remark.trimmed();

    // The whole series is checked before the first insert, and one taken number refuses all of it.
    // Numbers within the series need no check against each other, since the counter rises and the
    // prefix is fixed.
    Transaction t(db);
    // A stored file may hold a number twice already; no new one joins it.
    for (const QString &number : series.numbers)
        if (numberTaken(db, number)) return Refusal::error(kNumberExists, QStringLiteral("Edit1"));
    for (const QString &number : series.numbers)
        db.exec(QStringLiteral("insert into [衣柜设置] ([衣柜编号],[衣柜名称],[押金],[状态],[会员卡号],[会员姓名],"
                               "[会员类型],[到期日期],[备注],[临时出租],[出租编号]) "
                               "values(:ygbh,:ygmc,:yj,:zt,:hykh,:hyxm,:hylx,:dqrq,:bz,:lscz,:czbh)"),
                {{QStringLiteral("ygbh"), number},
                 {QStringLiteral("ygmc"), number + QStringLiteral("衣柜")},
                 {QStringLiteral("yj"), deposit},
                 {QStringLiteral("zt"), kLockerFree},
                 {QStringLiteral("hykh"), QString()},
                 {QStringLiteral("hyxm"), QString()},
                 {QStringLiteral("hylx"), QString()},
                 {QStringLiteral("dqrq"), QVariant()},
                 {QStringLiteral("bz"), remark},
                 {QStringLiteral("lscz"), false},
                 {QStringLiteral("czbh"), 0}});
    t.commit();
    return {};
}

// Empty when there is no such locker; changeLocker reads that as a missing row.
QString lockerState(Db &db, qint64 id) {
    const Rows r = db.query(QStringLiteral("select [状态] from [衣柜设置] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
    return r.empty() ? QString() : r.first().str(QStringLiteral("状态"));
}

Refusal changeLocker(Db &db, const LockerChangeInput &in) {
    const QString number = in.number.trimmed();
    if (number.isEmpty()) return Refusal::error(QStringLiteral("衣柜编号不能为空！"), QStringLiteral("Edit1"));
    double deposit = 0;
    if (const QString r = readPrice(QStringLiteral("押金"), in.deposit, deposit); !r.isEmpty())
        return Refusal::error(r, QStringLiteral("CurrencyEdit1"));
    const QString state = in.state.trimmed();
    // A stored state the list does not know leaves the choice empty: no state is written blank.
    if (!kLockerStates.contains(state)) return Refusal::error(QStringLiteral("请选择衣柜状态！"), QStringLiteral("ComboBox1"));

    Transaction t(db);
    // The state in the database decides, not the one passed in, since the locker may have been
    // rented after the form was filled.
    const QString stored = lockerState(db, in.id);
    if (stored.isEmpty()) return Refusal::warning(QStringLiteral("该衣柜不存在！"));
    if (stored == kLockerRented) return Refusal::warning(kRentedNotChanged);
    if (numberTaken(db, number, in.id)) return Refusal::error(kNumberExists, QStringLiteral("Edit1"));
    // The renter columns, the end date and the rental id are left out on purpose of this update;
    // renting and returning write those.
    db.exec(QStringLiteral("update [衣柜设置] set [衣柜编号]=:ygbh,[衣柜名称]=:ygmc,[押金]=:yj,[状态]=:zt,[备注]=:bz "
                           "where [编号]=:bh"),
            {{QStringLiteral("ygbh"), number},
             {QStringLiteral("ygmc"), in.name.trimmed()},
             {QStringLiteral("yj"), deposit},
             {QStringLiteral("zt"), state},
             {QStringLiteral("bz"), in.remark.trimmed()},
             {QStringLiteral("bh"), in.id}});
    t.commit();
    return {};
}

Refusal deleteLocker(Db &db, qint64 id) {
    Transaction t(db);
    // An id without a row has an empty state and is therefore not refused. Testing inside the
    // transaction ties the answer to the deletion that follows.
    if (lockerState(db, id) == kLockerRented) return Refusal::warning(kRentedNotDeleted);
    deleteRow(db, kLockerTable, id);
    t.commit();
    return {};
}

}  // namespace yoga

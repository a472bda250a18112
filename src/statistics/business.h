#pragma once
// The business report's figures: the payments by kind, the sales by how
// they were paid, the lesson packages sold and given, the locker rents and
// deposits, and the cash they brought in together, over a range of days.

#include "data/db.h"
#include "data/refusal.h"

#include <QDate>
#include <QString>

namespace yoga {

// A payment's kind, by the first four characters of its note (the first 8
// bytes of its GBK text): "续费等级" a new member's first payment, "交费等级"
// a renewal by card type and "自定义续费" a custom renewal (both 续会籍收费:
// the fee of either is cash in the drawer), "会员交费" a stored-value top-up;
// anything else is in no class.
enum class PaymentClass { Opening, Renewal, TopUp, None };
PaymentClass paymentClass(const QString &note);

// The three choices of the report's range.
enum class BusinessPeriod { Today, Month, Custom };
struct DayRange {
    QDate from, to;
};
// Today; the first of the month to today; or the two dates typed.
DayRange businessRange(BusinessPeriod period, const QDate &today, const QDate &from, const QDate &to);
// "yyyy-mm-dd" for today alone, else the two days joined by " 至 ".
QString businessRangeText(BusinessPeriod period, const DayRange &range);
// A typed range whose first day lies after its last is refused
// ("开始日期不能大于结束日期！"); the other two always stand.
Refusal businessRangeRefusal(BusinessPeriod period, const DayRange &range);

struct BusinessTotals {
    double opening = 0;      // 开户收费: 充值金额 of the first payments
    double renewal = 0;      // 续会籍收费: renewals by card type and custom renewals
    double topUp = 0;        // 储值卡交费: what the top-ups put on the cards
    double topUpPaid = 0;    // what the members paid for them (实际存入金额)
    double discount = 0;     // 储值优惠: 优惠金额 of every payment of the range
    double cardSales = 0;    // 储值卡消费, from 金额记录
    double cashSales = 0;    // 现金消费
    double creditSales = 0;  // 信用卡消费
    qint64 lessonsBought = 0;  // 购买数量 of the packages "购买"
    qint64 lessonsGiven = 0;   // 赠送数量 of the packages "赠送"
    double lessonAmount = 0;   // 总金额 of the packages "购买"
    double rents = 0;        // 衣柜出租.租金 of the rentals registered in the range
    double deposits = 0;     // 押金, returns bringing theirs back negative

    // One payment (or a group of payments with one note): its amount to
    // the class of its note, its bonus to 储值优惠.
    void addPayment(const QString &note, double credited, double paid, double bonus);

    double salesTotal() const;   // 消费合计
    double lockerTotal() const;  // rents + deposits
    // 现金收入: the money that came in. A top-up counts by what was paid for
    // it, not by what the card got: a bonus is no cash.
    double cashIncome() const;
};

// The figures of the days from..to (the first from 00:00:00, the last to
// 23:59:59), a grouped statement for each table; amounts to the cent.
BusinessTotals businessTotals(Db &db, const DayRange &range);

}  // namespace yoga

/*
 * Sums payments, locker rentals, sales and lesson packages over a range of days into one
 * BusinessTotals. businessRange turns the chosen period into two dates, businessRangeRefusal
 * checks them, and businessTotals runs one summing statement per table. Payments arrive grouped by
 * the head of their note, which paymentClass maps to the field they feed. The fields are rounded
 * once at the end, and the combined totals are computed from them on request.
 */
#include "statistics/business.h"

#include "coaching/coaching.h"
#include "data/money.h"
#include "members/daterange.h"
#include "members/renewal.h"

#include <QStringEncoder>

#include <cmath>

namespace yoga {

namespace {
// Each table summed once over the range; the payments by the head of their
// note, which is all their class depends on.
const QString kPaymentsByHead = QStringLiteral(
    "select substr([充值说明],1,4) as [说明],total([充值金额]) as [充值金额],total([实际存入金额]) as [实际存入金额],"
    "total([优惠金额]) as [优惠金额] from [会员充值] where [充值日期]>=:rq1 and [充值日期]<=:rq2 "
    "group by substr([充值说明],1,4)");
// Without a group by there is one row even for an empty range, and total gives 0.0 where sum would
// give null; first() can therefore be read unchecked. The same holds for the sales below.
const QString kLockerSums = QStringLiteral(
    "select total([租金]) as [租金],total([押金]) as [押金] from [衣柜出租] where [登记日期]>=:rq1 and [登记日期]<=:rq2");
const QString kSaleSums = QStringLiteral(
    "select total([储值卡]) as [储值卡],total([现金]) as [现金],total([信用卡]) as [信用卡] from [金额记录] "
    "where [日期]>=:rq1 and [日期]<=:rq2");
// Grouped by state because only purchased packages count as money; an empty range gives no rows
// and leaves the fields at 0.
const QString kPackageSums = QStringLiteral(
    "select [状态],total([数量]) as [数量],total([总金额]) as [总金额] from [购买私教] "
    "where [购买日期]>=:rq1 and [购买日期]<=:rq2 group by [状态]");

QByteArray gbk(const QString &text) {
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}
}  // namespace

PaymentClass paymentClass(const QString &note) {
    static const QByteArray opening = gbk(QStringLiteral("续费等级"));
    static const QByteArray renewal = gbk(QStringLiteral("交费等级"));
    // 自定义续费 takes 10 bytes in GBK; cut to 8 it is 自定义续, which is all that the query's four
    // characters can hold.
    static const QByteArray customRenewal = gbk(kCustomRenewalNote).left(8);
    static const QByteArray topUp = gbk(QStringLiteral("会员交费"));
    // Cutting to 8 characters first avoids encoding a long note. 会员交费100 encodes to 11 bytes, of
    // which the first 8 are 会员交费, a top-up; a note shorter than 8 bytes matches nothing.
    const QByteArray head = gbk(note.left(8)).left(8);  // a character is at least a byte
    if (head == opening) return PaymentClass::Opening;
    if (head == renewal || head == customRenewal) return PaymentClass::Renewal;
    if (head == topUp) return PaymentClass::TopUp;
    return PaymentClass::None;
}

DayRange businessRange(BusinessPeriod period, const QDate &today, const QDate &from, const QDate &to) {
    switch (period) {
    case BusinessPeriod::Today:
        return {today, today};
    case BusinessPeriod::Month:
        return {QDate(today.year(), today.month(), 1), today};
    case BusinessPeriod::Custom:
        break;
    }
    return {from, to};
}

QString businessRangeText(BusinessPeriod period, const DayRange &range) {
    // The period decides, not the dates: a custom range of a single day still shows that day
    // twice, joined by 至.
    if (period == BusinessPeriod::Today) return isoDay(range.from);
    return isoDay(range.from) + QStringLiteral(" 至 ") + isoDay(range.to);
}

Refusal businessRangeRefusal(BusinessPeriod period, const DayRange &range) {
    if (period != BusinessPeriod::Custom) return {};
    return dateRangeRefusal(range.from, range.to);
}

void BusinessTotals::addPayment(const QString &note, double credited, double paid, double bonus) {
    switch (paymentClass(note)) {
    case PaymentClass::Opening: opening += credited; break;
    case PaymentClass::Renewal: renewal += credited; break;
    // A top-up of 100 paid with a bonus of 20 and 120 credited adds 120 to topUp, 100 to topUpPaid
    // and 20 to discount.
    case PaymentClass::TopUp:
        topUp += credited;
        topUpPaid += paid;
        break;
    case PaymentClass::None: break;
    }
    // Outside the switch, so that the bonus of a payment in no class is counted too.
    discount += bonus;
}

double BusinessTotals::salesTotal() const { return roundMoney(cardSales + cashSales + creditSales); }

double BusinessTotals::lockerTotal() const { return roundMoney(rents + deposits); }

double BusinessTotals::cashIncome() const {
    // Card and credit card sales stay out; money spent from a stored-value card came in with its
    // top-up.
    return roundMoney(opening + renewal + topUpPaid + cashSales + lessonAmount + rents + deposits);
}

BusinessTotals businessTotals(Db &db, const DayRange &range) {
    const Params rq = dayRangeParams(range.from, range.to);
    BusinessTotals t;
    for (const Row &r : db.query(kPaymentsByHead, rq).rows)
        t.addPayment(r.str(QStringLiteral("说明")), r.real(QStringLiteral("充值金额")),
                     r.real(QStringLiteral("实际存入金额")), r.real(QStringLiteral("优惠金额")));
    const Row lockers = db.query(kLockerSums, rq).first();
    t.rents = lockers.real(QStringLiteral("租金"));
    t.deposits = lockers.real(QStringLiteral("押金"));
    const Row sales = db.query(kSaleSums, rq).first();
    t.cardSales = sales.real(QStringLiteral("储值卡"));
    t.cashSales = sales.real(QStringLiteral("现金"));
    t.creditSales = sales.real(QStringLiteral("信用卡"));
    for (const Row &r : db.query(kPackageSums, rq).rows) {
        const QString state = r.str(QStringLiteral("状态"));
        // total returns a floating-point number even for whole counts; rounding keeps a 2.9999
        // from being cut to 2.
        const qint64 lessons = std::llround(r.real(QStringLiteral("数量")));
        if (state == kPurchased) {
            t.lessonsBought += lessons;
            t.lessonAmount += r.real(QStringLiteral("总金额"));
        } else if (state == kGiven) {
            t.lessonsGiven += lessons;
        }
    }
    // Rounded after the last addition, so that binary remainders such as 0.1 + 0.2 =
    // 0.30000000000000004 do not reach the report. An amount field added to the struct has to be
    // listed here as well.
    for (double *v : {&t.opening, &t.renewal, &t.topUp, &t.topUpPaid, &t.discount, &t.cardSales, &t.cashSales,
                      &t.creditSales, &t.lessonAmount, &t.rents, &t.deposits})
        *v = roundMoney(*v);
    return t;
}

}  // namespace yoga

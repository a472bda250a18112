#pragma once
// Sales and returns at the front desk: a line's amount and the points of an
// amount, the lines of the sale basket 临时会员消费 as the sale and return
// windows add, correct and delete them, and the two checkouts. A checkout
// is one transaction: the money record, the member's balance, total and
// points, the stock of counted goods with their journal rows and one
// consumption row per line commit together or not at all.

#include "data/refusal.h"
#include "sales/payment.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace yoga {
class Db;

// A sale takes money and stock; a return gives them back.
enum class SaleDirection { Sale, Return };

// 100 × price × quantity × discount to a whole number, halves to the even
// one, over 100: the amount to the cent, of the decimals the three were
// typed as (a rate takes as many decimals as it holds).
double LineAmount(double price, double quantity, double discount);
// Trunc(amount / rate) when the rate is not 0; 0 when it is.
qint64 ConsumptionPoints(double amount, double rate);

// Label19 of the sale and the return window.
QString pointsPreview(SaleDirection d, qint64 points);

// The payment kinds, and their texts as 会员消费.付款方式 holds them.
enum class PayKind { Card, Cash, CreditCard, Combined };
QString payKindText(PayKind kind);

// Refusals of a typed line.
inline const QString kQuantityField = QStringLiteral("消费数量");
inline const QString kPriceField = QStringLiteral("销售单价");
inline const QString kDiscountField = QStringLiteral("折扣率");
// A discount as typed: empty reads 0; refused when not a number, above 1
// ("折扣率不能大于1！") or below 0.
QString readDiscount(const QString &text, double &out);
// A line whose amount a cent-rounded total could no longer hold.
inline const QString kAmountTooLarge = QStringLiteral("输入的数值太大！");

// What the sale and return windows show of the member, read when they open.
struct SaleMember {
    bool found = false;
    QString card, name, type;
    double discount = 1;  // the card type's rate to two decimals; 1 without a type
    double balance = 0;   // 卡内余额
    double total = 0;     // 消费总额
    qint64 points = 0;    // 会员积分
};
inline const QString kNoSuchCard = QStringLiteral("会员卡号不存在！");
SaleMember readSaleMember(Db &db, const QString &card);
// 其它设置.消费积分: yuan per point; 0 when the row is missing.
double pointsRate(Db &db);

namespace sql {
// The line editor's list of serving employees: every employee, whatever the state.
inline const QString kStaffNames = QStringLiteral("select [姓名] from [员工设置] order by [编号]");
}  // namespace sql
QStringList staffNames(Db &db);

// A goods row as the goods list shows it.
struct GoodsChoice {
    QString code, name, unit;
    double price = 0;  // 预售单价
    bool service = false;
};
struct AddedLine {
    Refusal refusal;    // empty: added
    int position = -1;  // of the new line, 0 = the first
    bool service = false;
};
// Appends a line for the goods at the discount: the goods row as stored
// (the list's values when it has gone since), the quantity as typed
// (empty: 0). A quantity that is no number or below zero, a discount above
// 1 and an amount too large are refused; nothing is added then.
AddedLine addSaleLine(Db &db, const GoodsChoice &goods, const QString &quantityText, double discount);
// The serving employee of a line.
bool setServingEmployee(Db &db, int position, const QString &employee);

// The line editor's fields as typed.
struct LineFields {
    QString price, quantity, discount, employee;
};
struct LineValues {
    double price = 0, quantity = 0, discount = 0, amount = 0;
};
// The line the fields give, or the refusal of the first field that is
// wrong; its control is the editor's field (CurrencyEdit1, Edit1, Edit2).
Refusal readLineFields(const LineFields &in, LineValues &out);
// Writes the editor's fields into the line at a position.
Refusal changeSaleLine(Db &db, int position, const LineFields &in);
// Deletes a line and numbers the others 1..n.
bool deleteSaleLine(Db &db, int position);
// The total of the basket: the cent-rounded sum of its stored lines.
double basketTotal(Db &db);

// What a checkout takes from its window.
struct CheckoutInput {
    SaleDirection direction = SaleDirection::Sale;
    QString card;
    PayKind kind = PayKind::Cash;  // a return: Card or Cash
    PaymentSplit split;            // Combined: the dialog's parts
    QString remark;                // trimmed when stored
    QString operatorName;
    QDateTime now;
};
struct CheckoutOutcome {
    Refusal refusal;  // empty: booked
    double total = 0;     // S
    double balance = 0;   // the member's balance after it
    qint64 points = 0;    // after it
    qint64 moved = 0;     // the points earned, or taken back
    double cardBalance = 0;  // before it (the combined dialog's CardBalance)
};
// The checks a checkout makes before it writes, on the stored basket and
// member: the basket empty ("请选择要消费的商品！"), the member gone, a line
// below zero, a total below zero, a card payment above the balance
// ("卡内余额不足，请选用其它方式结帐！"), a combined split that is wrong, the
// member's points out of range. The windows ask it before the payment
// dialogs; Checkout asks it again inside its transaction.
// Without the split (withSplit false) before the combined dialog has given it.
CheckoutOutcome checkoutPlan(Db &db, const CheckoutInput &in, bool withSplit = true);
// Books the basket: the money record, the member, the stock and the
// consumption rows, in one transaction. A refusal writes nothing; a
// database error throws DbError with nothing written.
CheckoutOutcome Checkout(Db &db, const CheckoutInput &in);

}  // namespace yoga

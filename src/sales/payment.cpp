/*
 * Holds the payment rules apart from the dialogs that apply them. Each check returns a Refusal
 * with the message and, where one field is to blame, that field's name; an empty one means the
 * payment may go on. combinedPaymentRefusal turns typed texts into numbers and passes them to
 * splitRefusal, which works on numbers alone.
 */
#include "sales/payment.h"

#include "data/money.h"
#include "settings/typedinput.h"

namespace yoga {

namespace {
// The cash check uses this name too, because the amount paid is also called CurrencyEdit2 in the
// cash dialog.
const QString kCardPart = QStringLiteral("CurrencyEdit2");
const QString kCashPart = QStringLiteral("CurrencyEdit3");
const QString kCreditPart = QStringLiteral("CurrencyEdit4");
}  // namespace

double changeGiven(double due, double paid) { return roundMoney(paid - due); }

Refusal cashPaymentRefusal(double due, const QString &paidText) {
    double paid = 0;
    const QString bad = readMoney(QStringLiteral("付款金额"), paidText, paid);
    if (!bad.isEmpty()) return Refusal::warning(bad, kCardPart);
    if (roundMoney(paid) < roundMoney(due))
        return Refusal::warning(QStringLiteral("付款金额小于应付金额，请重新输入！"), kCardPart);
    return {};
}

double remainderOf(double due, double otherPart, double thirdPart) {
    return roundMoney(roundMoney(due) - roundMoney(otherPart) - roundMoney(thirdPart));
}

Refusal splitRefusal(double due, double cardBalance, bool cardPays, const PaymentSplit &s) {
    const struct {
        double part;
        const char *text;
        const QString &control;
    } parts[] = {{s.card, "储值卡结帐金额不能小于零！", kCardPart},
                 {s.cash, "现金结帐金额不能小于零！", kCashPart},
                 {s.credit, "信用卡结帐金额不能小于零！", kCreditPart}};
    // Comes before the sum, which 120 on the card and -20 in cash would satisfy for 100 due.
    for (const auto &p : parts)
        if (roundMoney(p.part) < 0) return Refusal::warning(QString::fromUtf8(p.text), p.control);
    if (!sameMoney(roundMoney(s.card) + roundMoney(s.cash) + roundMoney(s.credit), due))
        return Refusal::warning(QStringLiteral("付款金额不等于应付金额，请重新输入！"));
    // Asked only when the card pays; otherwise a card part of 0 against a balance of -5 would
    // block a payment made wholly in cash.
    if (cardPays && roundMoney(s.card) > roundMoney(cardBalance))
        return Refusal::warning(QStringLiteral("储值卡内余额不足，请重新输入！"), kCardPart);
    return {};
}

Refusal combinedPaymentRefusal(double due, double cardBalance, bool cardTicked, const QString &cardText,
                               const QString &cashText, const QString &creditText, PaymentSplit &out) {
    // A text that can't be read leaves out at zero, but a refusal from splitRefusal leaves the
    // parsed parts in it, so out counts only when the returned refusal is empty.
    out = {};
    const Refusal bad = firstRefusal(
        {Refusal::warning(readMoney(QStringLiteral("储值卡结帐金额"), cardText, out.card), kCardPart),
         Refusal::warning(readMoney(QStringLiteral("现金结帐金额"), cashText, out.cash), kCashPart),
         Refusal::warning(readMoney(QStringLiteral("信用卡结帐金额"), creditText, out.credit), kCreditPart)});
    if (bad) {
        out = {};
        return bad;
    }
    return splitRefusal(due, cardBalance, cardTicked, out);
}

}  // namespace yoga

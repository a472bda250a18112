#pragma once
// What the two payment dialogs check before they confirm: the cash handed
// over against the amount due, and a combined payment split over the card
// balance, cash and credit card. Amounts are compared in cents. The
// checkouts check a split again, on the stored balance, before they write.

#include "data/refusal.h"

#include <QString>

namespace yoga {

// How a checkout's amount is split; 金额记录 holds one such row.
struct PaymentSplit {
    double card = 0;    // 储值卡
    double cash = 0;    // 现金
    double credit = 0;  // 信用卡
};

// The change of the cash dialog: paid − due, to the cent.
double changeGiven(double due, double paid);
// The cash dialog's "确定": the amount paid as typed ("付款金额…"), at
// least the amount due ("付款金额小于应付金额，请重新输入！"). Empty when
// it may confirm; the refusal's control is CurrencyEdit2.
Refusal cashPaymentRefusal(double due, const QString &paidText);

// Ticking a row of the combined dialog: due minus the other two parts.
double remainderOf(double due, double otherPart, double thirdPart);
// A split of the amount due, in this order: no part below zero ("储值卡结帐
// 金额不能小于零！" …: a negative card part would raise the balance), the
// parts adding up to the amount due ("付款金额不等于应付金额，请重新输入！"),
// and, when the card pays, its part within the balance ("储值卡内余额不足，
// 请重新输入！"). Controls: CurrencyEdit2..4 of the combined dialog.
Refusal splitRefusal(double due, double cardBalance, bool cardPays, const PaymentSplit &split);
// The combined dialog's "确定": the three parts as typed, then splitRefusal.
Refusal combinedPaymentRefusal(double due, double cardBalance, bool cardTicked, const QString &cardText,
                               const QString &cashText, const QString &creditText, PaymentSplit &out);

}  // namespace yoga

#pragma once
// Numbers typed into the settings dialogs: the value, or the refusal that
// names the field. Nothing is written while one of them is refused.

#include "data/refusal.h"

#include <QString>

#include <initializer_list>

namespace yoga {

// A count (visits, days, points): empty is 0; a text that is no whole
// number or does not fit an integer column is refused.
QString readCount(const QString &field, const QString &text, int &out);
// An amount in yuan, rounded to the cent: empty is 0.
QString readMoney(const QString &field, const QString &text, double &out);
// A plain number (a factor): empty gives the fallback.
QString readNumber(const QString &field, const QString &text, double fallback, double &out);

// A discount rate, the card type's and a sale line's alike: above 1
// ("折扣率不能大于1！") or below 0 ("折扣率不能小于零！") it is refused; empty
// text when it stands.
QString discountRateRefusal(double rate);
// A rate as typed: empty gives the fallback; refused when it is no number
// (the text names the field) or out of range. Refused, out is the fallback.
QString readDiscountRate(const QString &field, const QString &text, double fallback, double &out);

// One field's refusal (empty text when it passed) and the control to go back to.
using FieldCheck = Refusal;
// The first refused field, in the order given; an empty check when all pass.
FieldCheck firstRefusal(std::initializer_list<FieldCheck> checks);

}  // namespace yoga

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

// One field's refusal (empty text when it passed) and the control to go back to.
using FieldCheck = Refusal;
// The first refused field, in the order given; an empty check when all pass.
FieldCheck firstRefusal(std::initializer_list<FieldCheck> checks);

}  // namespace yoga

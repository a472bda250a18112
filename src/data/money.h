#pragma once
// Money is double yuan; every stored amount and every comparison goes
// through one rounding to the cent, halves to even.

#include <QString>

namespace yoga {

double roundMoney(double yuan);
bool sameMoney(double a, double b);
// "0.00"
QString moneyText(double yuan);
// "0.00元"
QString moneyLabel(double yuan);
// At most 15 significant digits, no trailing zeros ("12.5", "3").
QString plainNumber(double v);
// An amount a money field can hold, twelve whole digits, so that its cents
// stay exact in every sum.
bool storableMoney(double yuan);
// Parses a typed amount; false for text that is no number or too large to store.
bool parseMoney(const QString &text, double &out);
// A column that holds an amount of money, known by its name wherever it is
// read (a table's own column or a query's alias): grids show it "0.00".
bool isMoneyColumn(const QString &column);
// Parses a typed count (days, visits, points): empty is 0; false for text
// that is no whole number from 0 to the largest integer.
bool parseCount(const QString &text, int &out);

}  // namespace yoga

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
// The same with at least `decimals` decimals ("0.90", "0.875"): a field that
// shows "0.00" and gives back every decimal of the value.
QString plainNumber(double v, int decimals);
// An amount a money field can hold, twelve whole digits, so that its cents
// stay exact in every sum.
bool storableMoney(double yuan);
// Parses a typed amount; false for text that is no number or too large to store.
bool parseMoney(const QString &text, double &out);
// A column that holds an amount of money, known by its name wherever it is
// read (a table's own column or a query's alias): grids and reports show it "0.00".
bool isMoneyColumn(const QString &column);
// Parses a typed count (days, visits, points): empty is 0; false for text
// that is no whole number from 0 to the largest integer.
bool parseCount(const QString &text, int &out);
// Parses a typed whole number that may be below zero (points, which a return
// can take there): empty is 0; false for text that is no whole number or
// lies outside the integers the program keeps them in, never wrapped.
bool parseWholeNumber(const QString &text, int &out);

}  // namespace yoga

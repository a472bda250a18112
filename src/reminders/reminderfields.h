#pragma once
// The controls both reminder windows share: the time fields "hh:nn:ss" and
// the lists of days "01".."31" and months "01".."12".

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace yoga {

// A masked field "hh:nn:ss".
QLineEdit *timeField(QWidget *parent, const QString &name);
// A list of the two-digit numbers 01..last that takes only digits from the keyboard.
QComboBox *numberList(QWidget *parent, const QString &name, int last);
// Shows a number of the list, with two digits.
void setListNumber(QComboBox *list, int n);
// Shows a text in the list: its item when it has one.
void setListText(QComboBox *list, const QString &text);

}  // namespace yoga

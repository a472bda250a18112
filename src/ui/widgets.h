#pragma once
// Small builders every window uses, so that controls carry the names the
// windows refer to them by, and the shared key rules of data-entry dialogs.

#include <QString>

#include <initializer_list>

class QWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QComboBox;
class QCheckBox;
class QGridLayout;
class QDateEdit;
class QDate;
class QFont;
class QHBoxLayout;

namespace yoga::ui {

// A push button that Enter presses when it has the focus (it is not a
// dialog's default button: Enter elsewhere does not press it).
QPushButton *button(QWidget *parent, const QString &name, const QString &caption);
QLineEdit *edit(QWidget *parent, const QString &name);
QLineEdit *passwordEdit(QWidget *parent, const QString &name);
QLabel *label(QWidget *parent, const QString &name, const QString &text);
QComboBox *dropDownList(QWidget *parent, const QString &name);  // a list, no typing
QComboBox *dropDown(QWidget *parent, const QString &name);      // a list that also takes typing
QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption);
// A date field "yyyy-mm-dd" with a calendar; it can also be empty (no date).
QDateEdit *dateEdit(QWidget *parent, const QString &name);
void setDate(QDateEdit *e, const QDate &d);  // an invalid date empties it
QDate dateOf(const QDateEdit *e);            // invalid when empty

// A caption on the left and the control on the right, on the next row of the grid.
void addRow(QGridLayout *grid, const QString &caption, QWidget *control);
// The dialog buttons at the bottom right, in the order given.
QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons);

// Enter moves the focus from any field (a date edit and a drop-down list
// included) to the next control and is swallowed; on a focused push or tool
// button it presses the button. A multi-line memo takes Enter as a new line
// and Tab as the way out.
void enterMovesFocus(QWidget *window);

// Count fields take only the digits 0 to 9, nine at most; money fields a decimal number
// and select their amount when entered.
void makeCountField(QLineEdit *e);
void makeMoneyField(QLineEdit *e);
// An empty count field counts as 0; false when the text is too large.
bool countValue(const QLineEdit *e, int &out);

// The documents' fonts mapped to the installed faces.
QFont songti(int pointSize = 9);
QFont zhongsong(int pointSize = 12);

}  // namespace yoga::ui

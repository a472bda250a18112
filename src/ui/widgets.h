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
class QGroupBox;
class QDateEdit;
class QFileDialog;
class QDate;
class QFont;
class QHBoxLayout;
class QToolButton;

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
// The "…" button beside a card field that opens the member picker.
QToolButton *memberPickerButton(QWidget *parent, const QString &name);
// A group box shown over another control (a list) while a choice is made:
// it paints its whole area, its caption's strip included, so that nothing
// of what lies under it shows through, inside a frame of its own.
QGroupBox *overlayPanel(QWidget *parent, const QString &name, const QString &caption);
// The title band over a grid.
QLabel *captionBar(QWidget *parent, const QString &text);
// A date field "yyyy-mm-dd" with a calendar. It holds a valid date the
// program can store (kFirstStoredDate to kLastStoredDate), which typing,
// stepping and the calendar can only replace by another; a field
// that allows an empty date can also be emptied (the Delete key). An empty
// field that is stepped, typed into or opened starts from today.
enum class EmptyDate { Refused, Allowed };
QDateEdit *dateEdit(QWidget *parent, const QString &name, EmptyDate empty = EmptyDate::Refused);
// An invalid date empties the field; a field that refuses an empty date then
// shows the row's missing date until a date is chosen, and cannot go back.
void setDate(QDateEdit *e, const QDate &d);
// The date, invalid when empty; bind it as it is (a QDate parameter).
QDate dateOf(const QDateEdit *e);

// A caption on the left and the control on the right, on the next row of the grid.
void addRow(QGridLayout *grid, const QString &caption, QWidget *control);
// The dialog buttons at the bottom right, in the order given.
QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons);
// A list window's bar of flat buttons at the top left, in the order given.
QHBoxLayout *flatButtonBar(std::initializer_list<QPushButton *> buttons);

// Enter moves the focus from any field (a date edit and a drop-down list
// included) to the next control and is swallowed; on a focused push or tool
// button it presses the button. A multi-line memo takes Enter as a new line
// and Tab as the way out.
void enterMovesFocus(QWidget *window);

// Windows are made once and shown again and again. Each showing opens with
// the focus on the control named here (the last one named), else on the
// first control of the tab order, as on the first showing; never where the
// focus was when the window last closed (on "取消", for Enter to press
// again). Every window made at start-up keeps the rule. A window names its
// opening control in its constructor (a confirming button, a search field)
// or, where it depends on the opening, in its opener's preparation (add on
// the first field, modify on the second): there, not with setFocus, which a
// showing would override.
void setOpeningFocus(QWidget *window, QWidget *control = nullptr);

// Count fields take only the digits 0 to 9, nine at most; money fields a decimal number
// and select their amount when entered.
void makeCountField(QLineEdit *e);
// A whole-number field that may go below zero (points): a minus and the
// digits of any int, which the rule reading it checks (parseWholeNumber).
void makeWholeNumberField(QLineEdit *e);
void makeMoneyField(QLineEdit *e);
// A discount rate field (the card type's, a sale line's): the digits and one
// ".", with as many decimals as a rate holds exactly (15).
void makeRateField(QLineEdit *e);
// An empty count field counts as 0; false when the text is too large.
bool countValue(const QLineEdit *e, int &out);

// A file-open dialog in the program's own look and in Chinese: one existing file.
void makeOpenDialog(QFileDialog *dialog);
// The picture-open dialog, in Chinese, starting in the given folder and
// showing pictures only; the chosen file, or empty when none was chosen.
QString choosePicture(QWidget *parent, const QString &folder);

// The windows' fonts, 宋体 and 华文中宋, mapped to the installed Noto CJK faces.
QFont songti(int pointSize = 9);
QFont zhongsong(int pointSize = 12);

}  // namespace yoga::ui

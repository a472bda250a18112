/*
 * Builds and sets the time fields and number lists for entering reminder times, zero-padded to two
 * digits like the stored texts.
 */
#include "reminders/reminderfields.h"

#include "ui/widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace yoga {

QLineEdit *timeField(QWidget *parent, const QString &name) {
    QLineEdit *e = ui::edit(parent, name);
    // The mask demands digits but not their range, so 25:00:00 can still be typed.
    e->setInputMask(QStringLiteral("99:99:99;_"));
    e->setFixedWidth(70);
    return e;
}

QComboBox *numberList(QWidget *parent, const QString &name, int last) {
    QComboBox *c = ui::dropDown(parent, name);
    for (int n = 1; n <= last; ++n) c->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    // An empty entry is acceptable too; the list owns the validator.
    c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), c));
    c->setFixedWidth(56);
    return c;
}

void setListNumber(QComboBox *list, int n) { setListText(list, QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))); }

void setListText(QComboBox *list, const QString &text) {
    // A text without an item leaves the selection as it was and shows only in the edit line.
    const int i = list->findText(text);
    if (i >= 0) list->setCurrentIndex(i);
    list->setEditText(text);
}

}  // namespace yoga

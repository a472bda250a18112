/*
 * Builds and runs the modal message boxes and carries a refusal through to the window it concerns.
 * Errors, warnings, notices and questions all pass through one helper, which blocks until the box
 * closes and yields 1 for the OK button, otherwise 0. After a refusal's box, the window's fields
 * are found by object name, emptied and focused.
 */
#include "ui/messages.h"

#include "data/refusal.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace yoga::ui {
namespace {
int show(QMessageBox::Icon icon, const QString &text, QWidget *parent, bool withCancel,
         const QString &caption = QStringLiteral("提示信息")) {
    QMessageBox box(icon, caption, text, QMessageBox::NoButton,
                    parent ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    // The text is shown as it stands: a gateway's answer or a typed value is
    // never laid out as rich text.
    box.setTextFormat(Qt::PlainText);
    QPushButton *ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    box.setDefaultButton(ok);
    if (withCancel) {
        QPushButton *cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        cancel->setObjectName(QStringLiteral("Cancel"));
        // Esc and the title bar's close button count as this button, so leaving a question that
        // way returns 0, the same as a refusal to go on.
        box.setEscapeButton(cancel);
    } else {
        box.setEscapeButton(ok);
    }
    box.exec();
    return box.clickedButton() == ok ? 1 : 0;
}
}  // namespace

void error(const QString &text, QWidget *parent) { show(QMessageBox::Critical, text, parent, false); }
void warning(const QString &text, QWidget *parent) { show(QMessageBox::Warning, text, parent, false); }
void information(const QString &text, QWidget *parent) { show(QMessageBox::Information, text, parent, false); }
bool confirm(const QString &text, QWidget *parent) { return show(QMessageBox::Question, text, parent, true) == 1; }
bool confirm(const QString &text, const QString &caption, QWidget *parent) {
    return show(QMessageBox::Question, text, parent, true, caption) == 1;
}

bool refuse(const Refusal &r, QWidget *window) {
    if (!r) return false;
    // A refusal already shown skips only the box; the clearing and focusing below still happen.
    if (!r.shown) {
        if (r.errorIcon)
            error(r.text, window);
        else
            warning(r.text, window);
    }
    if (!window) return true;
    // Only line edits are matched, and a name without a match is skipped. Clearing comes before
    // focusing, so the selection below covers whatever text remains.
    for (const QString &name : r.clear)
        if (auto *e = window->findChild<QLineEdit *>(name)) e->clear();
    if (r.control.isEmpty()) return true;
    if (auto *w = window->findChild<QWidget *>(r.control)) {
        w->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(w)) e->selectAll();
    }
    return true;
}
}  // namespace yoga::ui

// The shared key rules of the data-entry dialogs.
#include "ui/widgets.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace yoga;

namespace {
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// A dialog shown and active, so that keys go where the focus is, as at the desk.
void showActive(QDialog &dlg) {
    // Shown and activated first, as focusWidget() gives nothing until a window of the program is
    // active. The ASSERT ends only this helper on failure, not the calling test.
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
}

// Enter (or another key) where the focus is.
QWidget *press(Qt::Key key) {
    // The key goes to the widget that has the focus, and the result is whoever has it afterwards:
    // the next control if the key moved on, the same widget if it was consumed there, null if
    // nothing has the focus.
    QWidget *at = QApplication::focusWidget();
    if (at) QTest::keyClick(at, key);
    return QApplication::focusWidget();
}
}  // namespace

// One dialog holds each kind of field, and the focus is followed through it. The order in which
// the controls are created matters, because Qt's default tab order follows it.
TEST(EnterKey, MovesFromEveryKindOfFieldToTheNextControlAndPressesButtons) {
    QDialog dlg;
    auto *lay = new QVBoxLayout(&dlg);
    QLineEdit *text = ui::edit(&dlg, s("text"));
    QLineEdit *password = ui::passwordEdit(&dlg, s("password"));
    QLineEdit *count = ui::edit(&dlg, s("count"));
    ui::makeCountField(count);
    QLineEdit *money = ui::edit(&dlg, s("money"));
    ui::makeMoneyField(money);
    QComboBox *list = ui::dropDownList(&dlg, s("list"));
    list->addItems({s("男"), s("女")});
    QComboBox *typed = ui::dropDown(&dlg, s("typed"));
    typed->addItems({s("现金"), s("银行卡")});
    QDateEdit *date = ui::dateEdit(&dlg, s("date"));
    QCheckBox *tick = ui::checkBox(&dlg, s("tick"), s("使用时段"));
    QLineEdit *disabled = ui::edit(&dlg, s("disabled"));
    disabled->setEnabled(false);
    QLineEdit *hidden = ui::edit(&dlg, s("hidden"));
    auto *memo = new QPlainTextEdit(&dlg);
    QLineEdit *last = ui::edit(&dlg, s("last"));
    auto *picker = new QToolButton(&dlg);
    picker->setFocusPolicy(Qt::StrongFocus);
    QPushButton *ok = ui::button(&dlg, s("ok"), s("保存"));
    for (QWidget *w : std::initializer_list<QWidget *>{text, password, count, money, list, typed, date, tick,
                                                       new QLabel(s("备注信息："), &dlg), disabled, hidden, memo,
                                                       last, picker, ok})
        lay->addWidget(w);
    // Hidden explicitly before the dialog is shown, so showing the dialog does not bring it back.
    hidden->hide();
    int pickerPressed = 0, okPressed = 0;
    QObject::connect(picker, &QToolButton::clicked, [&] { ++pickerPressed; });
    QObject::connect(ok, &QPushButton::clicked, [&] { ++okPressed; });
    ui::enterMovesFocus(&dlg);
    showActive(dlg);

    // The memo has no row as a starting field, since Enter stays in it; it is checked separately
    // below.
    struct Case {
        const char *kind;
        QWidget *field, *next;
    } cases[] = {
        {"line edit", text, password},
        {"password", password, count},
        {"count field", count, money},
        {"money field", money, list},
        {"drop-down list", list, typed},
        {"editable drop-down list", typed, date},
        {"date edit", date, tick},
        {"check box, past a disabled and a hidden field", tick, memo},
        {"last field", last, picker},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The focus is set anew before each key, as the press before has moved it on.
        c.field->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(press(Qt::Key_Return), c.next);
        c.field->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(press(Qt::Key_Enter), c.next);  // the keypad's Enter too
    }
    // The last field's row moved the focus onto the picker twice. Neither arrival may count as a
    // click, so both counters are still zero here.
    EXPECT_EQ(pickerPressed + okPressed, 0);

    // A memo takes Enter as a new line, and Tab leaves it.
    memo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(memo, s("one"));
    // Getting the memo back shows that the focus stayed. The words typed before and after then
    // stand on two lines, which proves that Enter reached the text.
    EXPECT_EQ(press(Qt::Key_Return), memo);
    QTest::keyClicks(memo, s("two"));
    EXPECT_EQ(memo->toPlainText(), s("one\ntwo"));
    EXPECT_EQ(press(Qt::Key_Tab), last);

    // A focused button is pressed, once per key, and keeps the focus.
    picker->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(press(Qt::Key_Return), picker);
    EXPECT_EQ(pickerPressed, 1);
    ok->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(press(Qt::Key_Enter), ok);
    EXPECT_EQ(okPressed, 1);
    // Still one: Enter on the second button did not press the picker again.
    EXPECT_EQ(pickerPressed, 1);

    // Enter in a drop-down's open list chooses the item there.
    list->setFocus(Qt::OtherFocusReason);
    list->showPopup();
    QWidget *popup = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
    // The list starts at its first item, so one Down reaches the second, and Return has to take it
    // and close the popup. The keys go straight to the view rather than through press(), which
    // would send them to whatever has the focus.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->window()->isVisible());
    EXPECT_EQ(list->currentText(), s("女"));
}

// enterMovesFocus is deliberately not called here, so the result rests on the buttons and the
// dialog alone.
TEST(EnterKey, PressesTheFocusedButtonAndNotTheDefaultOne) {
    // As in a dialog with a default button and no key rule of its own.
    QDialog dlg;
    QPushButton *ok = ui::button(&dlg, s("ok"), s("确定"));
    QPushButton *cancel = ui::button(&dlg, s("cancel"), s("取消"));
    ok->setDefault(true);
    auto *lay = new QVBoxLayout(&dlg);
    lay->addWidget(ok);
    lay->addWidget(cancel);
    // Names are kept in order instead of counted. Had the default button taken the first Enter,
    // the list would start with ok, and a key that pressed twice would make it longer than two.
    QStringList pressed;
    QObject::connect(ok, &QPushButton::clicked, [&] { pressed << s("ok"); });
    QObject::connect(cancel, &QPushButton::clicked, [&] { pressed << s("cancel"); });
    showActive(dlg);
    cancel->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Return);
    ok->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(pressed, (QStringList{s("cancel"), s("ok")}));
}

TEST(OpeningFocus, EachShowingOpensOnTheNamedOrFirstControlWhereverTheLastOneEnded) {
    QDialog named, unnamed;
    QLineEdit *search = nullptr, *first = nullptr;
    QPushButton *cancel[2] = {};
    for (QDialog *dlg : {&named, &unnamed}) {
        auto *lay = new QVBoxLayout(dlg);
        auto *note = new QLabel(s("提示"), dlg);  // takes no focus
        QLineEdit *field = ui::edit(dlg, s("field"));
        QLineEdit *other = ui::edit(dlg, s("other"));
        QPushButton *ok = ui::button(dlg, s("ok"), s("确定"));
        QPushButton *no = ui::button(dlg, s("cancel"), s("取消"));
        for (QWidget *w : std::initializer_list<QWidget *>{note, field, other, ok, no}) lay->addWidget(w);
        cancel[dlg == &unnamed] = no;
        if (dlg == &named) {
            search = other;
            ui::setOpeningFocus(dlg, other);
        } else {
            first = field;
            ui::setOpeningFocus(dlg);
        }
    }
    for (QDialog *dlg : {&named, &unnamed}) {
        SCOPED_TRACE(dlg == &named ? "named" : "unnamed");
        QWidget *opening = dlg == &named ? static_cast<QWidget *>(search) : first;
        QPushButton *no = cancel[dlg == &unnamed];
        showActive(*dlg);
        EXPECT_EQ(dlg->focusWidget(), opening);
        no->setFocus(Qt::OtherFocusReason);  // the showing ends on 取消
        dlg->hide();
        showActive(*dlg);
        EXPECT_EQ(dlg->focusWidget(), opening);
        dlg->hide();
        no->setFocus(Qt::OtherFocusReason);  // given while hidden (a late activation)
        showActive(*dlg);
        EXPECT_EQ(dlg->focusWidget(), opening);
        dlg->hide();
    }
    // An opener names another control for the next showing; a control that
    // cannot take the focus leaves it to the first one.
    QWidget *ok = named.findChild<QPushButton *>(s("ok"));
    ui::setOpeningFocus(&named, ok);
    showActive(named);
    EXPECT_EQ(named.focusWidget(), ok);
    named.hide();
    ok->setEnabled(false);
    showActive(named);
    EXPECT_EQ(named.focusWidget(), named.findChild<QLineEdit *>(s("field")));
    // named while the window is up: the focus goes there at once
    ui::setOpeningFocus(&named, search);
    EXPECT_EQ(named.focusWidget(), search);
}

/*
 * Leads an operator into the program through three windows: the login, the shift change and the
 * password change, which work on the database held by korvtDMForm. The login checks the name held
 * in the session, which its combo box keeps in step, and on success goes on to enterMainWindow.
 * The shift change writes the session name after the password is accepted, so a cancelled or
 * failed attempt leaves the previous operator logged in. Both dialogs need prepare before they
 * open. Closing the login window, even while it is hidden, closes the database and quits.
 */
#include "access/login.h"

#include "access/credentials.h"
#include "data/config.h"
#include "frontdesk/frontdesk.h"
#include "data/korvtdm.h"
#include "settings/userinfo.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

// The constructors do not set these three pointers, so whoever creates a window must assign its
// pointer. enterMainWindow uses LoginForm without a null check and must not run before it is set.
TLoginForm *LoginForm = nullptr;

namespace {
const QString kInitialPasswordNotice =
    QStringLiteral("系统超级用户的初始密码见安装说明（README），请在首次登录后更改此密码。");
}  // namespace
TreloginForm *reloginForm = nullptr;
TchangemmForm *changemmForm = nullptr;

TLoginForm::TLoginForm(QWidget *parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("欢迎使用Velmora瑜伽会所管理系统"));
    // Replaces the flags passed to the base constructor, so the fixed-size hint given there no
    // longer applies; setFixedSize below holds the size instead.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    setFont(ui::songti());
    ComboBox1 = ui::dropDownList(this, QStringLiteral("ComboBox1"));
    Edit1 = ui::passwordEdit(this, QStringLiteral("Edit1"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("用户登录"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("关闭系统"));
    BitBtn1->setDefault(true);
    // Shown only while the initial password is in use (see showNotice); the
    // window is laid out with it.
    Panel2 = ui::label(this, QStringLiteral("Panel2"), kInitialPasswordNotice);
    Panel2->setWordWrap(true);
    auto *grid = new QGridLayout;
    ui::addRow(grid, QStringLiteral("操作人员"), ComboBox1);
    ui::addRow(grid, QStringLiteral("用户密码"), Edit1);
    QHBoxLayout *buttons = ui::buttonRow({BitBtn1, BitBtn2});
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(buttons);
    lay->addWidget(Panel2);
    // expandedTo takes the larger value of each dimension: a hint of 340 by 190 gives 360 by 190.
    // The size is set once, so hiding the notice later does not shrink the window.
    setFixedSize(sizeHint().expandedTo(QSize(360, 160)));
    connect(BitBtn1, &QPushButton::clicked, this, &TLoginForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TLoginForm::BitBtn2Click);
    // activated fires when the user picks an entry, not on setCurrentIndex; code that selects an
    // entry has to set the session name itself, as fillOperators does.
    connect(ComboBox1, &QComboBox::activated, this, [this](int) {
        setOperatorName(ComboBox1->currentText());
        Edit1->setFocus();
    });
    fillOperators();
}

// Reloads the names and selects the first. The session name is written as well because
// BitBtn1Click checks OperatorName() and not the combo box text; with an empty list the session
// name becomes empty.
void TLoginForm::fillOperators() {
    ComboBox1->clear();
    ComboBox1->addItems(operatorNames(korvtDMForm->mainADOC));
    if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
    setOperatorName(ComboBox1->currentText());
    Edit1->clear();
}

void TLoginForm::showNotice() {
    // The notice points to where the password is written, never shows it: a
    // secret is not shown on screen.
    const bool initial =
        superUserHasInitialPassword(korvtDMForm->mainADOC, Config::initialSuperUserPassword());
    Panel2->setText(initial ? kInitialPasswordNotice : QString());
    Panel2->setVisible(initial);
}

// The password state is read again at each show, so a notice that no longer applies disappears
// without the window being rebuilt.
void TLoginForm::showEvent(QShowEvent *e) {
    showNotice();
    QWidget::showEvent(e);
}

// The window is a plain QWidget and lacks QDialog's handling of Enter for the default button, so
// both Enter keys are turned into a login here.
void TLoginForm::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        BitBtn1Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Tries to log in with the session's operator and the typed password. An unknown name drops the
// selection, a wrong password clears the password field, and in both cases the window stays open
// for another try.
void TLoginForm::BitBtn1Click() {
    Db &db = korvtDMForm->mainADOC;
    switch (checkOperator(db, OperatorName(), Edit1->text())) {
    case OperatorCheck::UnknownOperator:
        ui::error(QStringLiteral("查无此人！"), this);
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setFocus();
        return;
    case OperatorCheck::WrongPassword:
        ui::error(QStringLiteral("您输入的密码不对，不能登录！"), this);
        Edit1->clear();
        Edit1->setFocus();
        return;
    case OperatorCheck::Ok:
        break;
    }
    // Cleared before the next step can return early, so the accepted password does not stay in the
    // field.
    Edit1->clear();
    // An unset hook counts as consent. When it returns false, the login window and the splash are
    // left as they are.
    if (beforeMainWindow && !beforeMainWindow()) return;
    if (splash) {
        splash->hide();
        splash->deleteLater();
        // Nulled so that a later login does not touch the splash that deleteLater has scheduled
        // for deletion.
        splash = nullptr;
    }
    // Hidden and not closed, because closeEvent would shut the database and quit the application.
    hide();
    enterMainWindow();
}

// Fills in the club and operator before the window shows, so it appears with its captions
// complete. The club name is also kept in userinfoForm, which must exist by now. The afterLogin
// hook comes last, when the window is already up.
void enterMainWindow() {
    userinfoForm->ClubName = readClubInfo(korvtDMForm->mainADOC).name;
    FrontDesk &desk = frontDesk();
    desk.showClub(userinfoForm->ClubName);
    desk.showOperator(OperatorName());
    if (QWidget *w = desk.window()) w->show();
    if (LoginForm->afterLogin) LoginForm->afterLogin();
}

void TLoginForm::BitBtn2Click() { close(); }

// The way out both before login, from the button or the close box, and after it, when
// TmainForm::confirmExit closes this hidden window. It asks no question; any confirmation has to
// come earlier.
void TLoginForm::closeEvent(QCloseEvent *e) {
    korvtDMForm->mainADOC.close();
    e->accept();
    QCoreApplication::quit();
}

TreloginForm::TreloginForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("reloginForm"));
    setWindowTitle(QStringLiteral("换班登录"));
    setModal(true);
    ComboBox1 = ui::dropDownList(this, QStringLiteral("ComboBox1"));
    Edit1 = ui::passwordEdit(this, QStringLiteral("Edit1"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("登录"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *grid = new QGridLayout;
    ui::addRow(grid, QStringLiteral("操作人员："), ComboBox1);
    ui::addRow(grid, QStringLiteral("用户密码："), Edit1);
    QHBoxLayout *buttons = ui::buttonRow({BitBtn1, BitBtn2});
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(300, 120)));
    connect(BitBtn1, &QPushButton::clicked, this, &TreloginForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Picking a name just moves on to the password; the session changes in BitBtn1Click.
    connect(ComboBox1, &QComboBox::activated, this, [this](int) { Edit1->setFocus(); });
    ui::enterMovesFocus(this);
}

// Call before each opening: the constructor leaves the list empty, and reading the names again
// picks up operators added or deleted since.
void TreloginForm::prepare() {
    ComboBox1->clear();
    ComboBox1->addItems(operatorNames(korvtDMForm->mainADOC));
    if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
    Edit1->clear();
}

// The name is read from the box once, so the operator whose password was checked is the one put
// into the session and on the status bar.
void TreloginForm::BitBtn1Click() {
    const QString name = ComboBox1->currentText();
    switch (checkOperator(korvtDMForm->mainADOC, name, Edit1->text())) {
    case OperatorCheck::UnknownOperator:
        ui::error(QStringLiteral("查无此人！"), this);
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setFocus();
        return;
    case OperatorCheck::WrongPassword:
        ui::error(QStringLiteral("您输入的密码不正确，不能换班登录！"), this);
        Edit1->clear();
        Edit1->setFocus();
        return;
    case OperatorCheck::Ok:
        break;
    }
    setOperatorName(name);
    frontDesk().showOperator(name);
    Edit1->clear();
    accept();
}

TchangemmForm::TchangemmForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("changemmForm"));
    setWindowTitle(QStringLiteral("更改密码"));
    setModal(true);
    Edit1 = ui::passwordEdit(this, QStringLiteral("Edit1"));
    Edit2 = ui::passwordEdit(this, QStringLiteral("Edit2"));
    Edit3 = ui::passwordEdit(this, QStringLiteral("Edit3"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *grid = new QGridLayout;
    ui::addRow(grid, QStringLiteral("原密码："), Edit1);
    ui::addRow(grid, QStringLiteral("新密码："), Edit2);
    ui::addRow(grid, QStringLiteral("确认密码："), Edit3);
    QHBoxLayout *buttons = ui::buttonRow({BitBtn1, BitBtn2});
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(300, 150)));
    connect(BitBtn1, &QPushButton::clicked, this, &TchangemmForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

// Call before each opening. The OperatorName member hides the session function of the same name
// inside this class, so the password changed is that of the operator passed here.
void TchangemmForm::prepare(const QString &operatorName) {
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    OperatorName = operatorName;
}

// Each refusal clears just what has to be typed again: a mismatch keeps the old password, a wrong
// old password keeps the new pair, and an empty new password clears nothing.
void TchangemmForm::BitBtn1Click() {
    switch (changeOperatorPassword(korvtDMForm->mainADOC, OperatorName, Edit1->text(), Edit2->text(),
                                   Edit3->text())) {
    case PasswordChange::EmptyNew:
        ui::error(QStringLiteral("操作密码不能为空！"), this);
        Edit2->setFocus();
        return;
    case PasswordChange::Mismatch:
        ui::warning(QStringLiteral("新密码和确认密码不同，请重新输入！"), this);
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    case PasswordChange::WrongOld:
        ui::error(QStringLiteral("您输入的原密码不正确，无法更改！"), this);
        Edit1->clear();
        Edit1->setFocus();
        return;
    case PasswordChange::Ok:
        break;
    }
    accept();
}

}  // namespace yoga

#include "app/mainwindow.h"

#include "access/login.h"
#include "app/exitbackup.h"
#include "frontdesk/reminders.h"
#include "settings/srf.h"
#include "settings/userinfo.h"
#include "sms/sms.h"
#include "ui/messages.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace yoga {

TmainForm *mainForm = nullptr;

QString mainCaption(const QString &clubName) {
    return QStringLiteral("Velmora瑜伽会所管理系统5.4版     用户名称：") + clubName;
}

namespace {
QAction *action(QObject *owner, const QString &name, const QString &caption) {
    auto *a = new QAction(caption, owner);
    a->setObjectName(name);
    return a;
}
}  // namespace

TmainForm::TmainForm(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(QStringLiteral("Velmora瑜伽会所管理系统"));
    resize(1024, 720);

    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel2 = new QLabel(this);
    StatusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
    statusBar()->addWidget(StatusPanel1, 1);
    statusBar()->addWidget(StatusPanel2, 2);

    ToolButton6 = action(this, QStringLiteral("ToolButton6"), QStringLiteral("更改密码"));
    ToolButton7 = action(this, QStringLiteral("ToolButton7"), QStringLiteral("用户信息"));
    ToolButton9 = action(this, QStringLiteral("ToolButton9"), QStringLiteral("换班登录"));
    ToolButton10 = action(this, QStringLiteral("ToolButton10"), QStringLiteral("退出系统"));
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->addAction(ToolButton9);
    ToolBar1->addAction(ToolButton6);
    ToolBar1->addAction(ToolButton7);
    ToolBar1->addAction(ToolButton10);

    N1 = action(this, QStringLiteral("N1"), QStringLiteral("操作手册"));
    N8 = action(this, QStringLiteral("N8"), QStringLiteral("设置输入法"));
    N9 = action(this, QStringLiteral("N9"), QStringLiteral("退出系统"));
    N16 = action(this, QStringLiteral("N16"), QStringLiteral("版权信息"));
    N18 = action(this, QStringLiteral("N18"), QStringLiteral("系统介绍"));
    QMenu *system = menuBar()->addMenu(QStringLiteral("系统管理"));
    system->addAction(N9);
    QMenu *settings = menuBar()->addMenu(QStringLiteral("系统设置"));
    settings->addAction(N8);
    QMenu *help = menuBar()->addMenu(QStringLiteral("帮助"));
    help->addAction(N1);
    help->addAction(N16);
    help->addAction(N18);

    connect(ToolButton9, &QAction::triggered, this, [this] {
        reloginForm->prepare();
        reloginForm->exec();
    });
    connect(ToolButton6, &QAction::triggered, this, [this] {
        changemmForm->prepare(OperatorName());
        changemmForm->exec();
    });
    connect(ToolButton7, &QAction::triggered, this, [] { userinfoForm->open_(); });
    connect(N8, &QAction::triggered, this, [] { srfForm->exec(); });
    connect(N16, &QAction::triggered, this, [] { bqxxForm->exec(); });
    connect(N18, &QAction::triggered, this, [] { xtjsForm->exec(); });
    connect(N1, &QAction::triggered, this, [this] { openManual(this); });
    connect(N9, &QAction::triggered, this, [this] { confirmExit(); });
    connect(ToolButton10, &QAction::triggered, this, [this] { confirmExit(); });

    loadSmsSettings(this);
}

void TmainForm::showClub(const QString &clubName) {
    setWindowTitle(mainCaption(clubName));
    StatusPanel2->setText(QStringLiteral(" 本软件使用单位：") + clubName);
}

void TmainForm::showOperator(const QString &name) { StatusPanel1->setText(QStringLiteral(" 操作人员：") + name); }

void TmainForm::afterLogin() { showDailyRemindersAfterLogin(); }

// The panel proper comes with the front desk; until then the window shows no member.
void TmainForm::LoadMemberPanel(const QString &) {}
void TmainForm::ClearMemberPanel() {}
bool TmainForm::memberShown() const { return Label25 && !Label25->text().isEmpty(); }
bool TmainForm::requireMember() {
    if (memberShown()) return true;
    ui::warning(QStringLiteral("请首先选择会员！"), this);
    return false;
}

bool TmainForm::confirmExit() {
    if (exiting) return true;
    if (!ui::confirm(QStringLiteral("您确定退出本系统吗？"), this)) return false;
    exiting = true;
    AutoBackupOnExit();
    hide();
    if (LoginForm) LoginForm->close();
    return true;
}

void TmainForm::closeEvent(QCloseEvent *e) {
    if (exiting || confirmExit())
        e->accept();
    else
        e->ignore();
}

}  // namespace yoga

#pragma once
// The main window: caption, status bar, menus and toolbar, and the exit.

#include <QMainWindow>

#include "ui/grid.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QMenu;
class QToolBar;
class QToolButton;

namespace yoga {

class TmainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TmainForm(QWidget *parent = nullptr);

    void showClub(const QString &clubName);      // caption and status panel 2
    void showOperator(const QString &name);      // status panel 1
    void afterLogin();                           // the login's last step

    // The exit commands: ask once, back up, end the program. False when cancelled.
    bool confirmExit();

    // The member shown at the front desk (empty Label25: none).
    void LoadMemberPanel(const QString &cardNumber);
    void ClearMemberPanel();
    bool memberShown() const;
    // "请首先选择会员！" when no member is shown; true when one is.
    bool requireMember();

    // Run-time state other windows read and write.
    bool UnattendedMode = false;
    QString CurrentPhotoPath;
    QString SmsLoginState = QStringLiteral("未登录");
    QString SmsAccount;
    QString SmsPassword;  // memory only
    QString SmsRemaining = QStringLiteral("0");
    QString SmsUrl;
    QString SmsSignature;
    bool SmsOnConsumption = false;
    bool SmsOnTopUp = false;
    bool SmsOnCheckIn = false;

    // The member panel.
    QLineEdit *Edit1 = nullptr;
    QLabel *Label25 = nullptr, *Label26 = nullptr, *Label27 = nullptr, *Label28 = nullptr, *Label29 = nullptr,
           *Label30 = nullptr, *Label31 = nullptr, *Label32 = nullptr, *Label33 = nullptr, *Label34 = nullptr,
           *Label35 = nullptr, *Label36 = nullptr, *Label37 = nullptr, *Label38 = nullptr, *Label39 = nullptr,
           *Label40 = nullptr, *Label41 = nullptr, *Label42 = nullptr, *Label43 = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr;
    ui::DBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr, *DBGrid3 = nullptr, *DBGrid4 = nullptr, *DBGrid5 = nullptr,
               *DBGrid6 = nullptr, *DBGrid7 = nullptr, *DBGrid8 = nullptr;

    QLabel *StatusPanel1;
    QLabel *StatusPanel2;

    QToolBar *ToolBar1;
    QAction *ToolButton6;   // 更改密码
    QAction *ToolButton7;   // 用户信息
    QAction *ToolButton9;   // 换班登录
    QAction *ToolButton10;  // 退出系统

    QAction *N1;   // 操作手册
    QAction *N8;   // 设置输入法
    QAction *N9;   // 退出系统
    QAction *N16;  // 版权信息
    QAction *N18;  // 系统介绍

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    bool exiting = false;
};

extern TmainForm *mainForm;

// The caption the main window shows for a club.
QString mainCaption(const QString &clubName);

}  // namespace yoga

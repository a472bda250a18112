#pragma once
// The main window: caption, status bar, menus and toolbar, and the exit.

#include <QMainWindow>

class QAction;
class QLabel;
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

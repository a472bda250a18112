#pragma once
// The main window: the front desk and the hub every function opens from.
// Navigation bar, menus and toolbar run through one navigation table; the
// member panel shows one member with six tabs of his records.

#include <QMainWindow>
#include <QHash>
#include <functional>

#include "ui/grid.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolBox;
class QToolButton;

namespace yoga {

// One function of the navigation table. The table checks the permission
// (none when empty) and then runs the opener; an entry without an opener is
// shown disabled everywhere it appears.
struct NavEntry {
    QString caption;
    QString permission;
    std::function<void()> opener;
};

class TmainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TmainForm(QWidget *parent = nullptr);

    void showClub(const QString &clubName);      // caption and status panel 2
    void showOperator(const QString &name);      // status panel 1
    void afterLogin();                           // the login's last step

    // The exit commands: ask once, back up, end the program. False when cancelled.
    bool confirmExit();

    // The navigation table: navigation items, menu items and toolbar buttons
    // of one caption all run runNavigation(caption).
    const QVector<NavEntry> &navigationTable() const { return navigation; }
    void runNavigation(const QString &caption);
    // A window's unit hands in its opener (which does not check the
    // permission again); an empty function disables the entry. False for an
    // unknown caption.
    bool setOpener(const QString &caption, std::function<void()> opener);

    // The front-desk controls whose windows come with other units, by object
    // name: BitBtn2 BitBtn3 BitBtn6 BitBtn19 BitBtn7 BitBtn8 BitBtn13 BitBtn15
    // BitBtn9 BitBtn10 BitBtn11 BitBtn12 BitBtn16 BitBtn17 BitBtn18
    // SpeedButton2 N40 N41 (PopupMenu1) and DBGrid8 (double-click). The
    // handler makes every check of its own; the control is disabled while it
    // has none. False for an unknown name.
    bool setHandler(const QString &controlName, std::function<void()> handler);

    // The member shown at the front desk (empty Label25: none).
    void LoadMemberPanel(const QString &cardNumber);
    void ClearMemberPanel();
    bool memberShown() const;
    // "请首先选择会员！" when no member is shown; true when one is.
    bool requireMember();
    // Renumbers and reopens the visit list of the member shown (after a
    // check-in or a deleted visit).
    void refreshVisitList();
    // UnattendedMode and the hint of Edit1 that tells it.
    void setUnattendedMode(bool on);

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
    QWidget *Panel2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label25 = nullptr, *Label26 = nullptr, *Label27 = nullptr, *Label28 = nullptr, *Label29 = nullptr,
           *Label30 = nullptr, *Label31 = nullptr, *Label32 = nullptr, *Label33 = nullptr, *Label34 = nullptr,
           *Label35 = nullptr, *Label36 = nullptr, *Label37 = nullptr, *Label38 = nullptr, *Label39 = nullptr,
           *Label40 = nullptr, *Label41 = nullptr, *Label42 = nullptr, *Label43 = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;

    // The member's records.
    QTabWidget *PageControl1 = nullptr;
    ui::DBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr, *DBGrid3 = nullptr, *DBGrid4 = nullptr, *DBGrid5 = nullptr,
               *DBGrid6 = nullptr, *DBGrid7 = nullptr, *DBGrid8 = nullptr;
    QPushButton *BitBtn5 = nullptr, *BitBtn6 = nullptr, *BitBtn7 = nullptr, *BitBtn8 = nullptr, *BitBtn9 = nullptr,
                *BitBtn10 = nullptr, *BitBtn11 = nullptr, *BitBtn12 = nullptr, *BitBtn13 = nullptr,
                *BitBtn15 = nullptr, *BitBtn16 = nullptr, *BitBtn17 = nullptr, *BitBtn18 = nullptr,
                *BitBtn19 = nullptr;

    // Pop-up menus: the locker's, the visit list's, the coach's.
    QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr, *PopupMenu3 = nullptr;
    QAction *N40 = nullptr, *N41 = nullptr, *N42 = nullptr, *N43 = nullptr, *N44 = nullptr;

    // Status bar panels 0, 1 (operator) and 2 (club).
    QLabel *StatusPanel0 = nullptr, *StatusPanel1 = nullptr, *StatusPanel2 = nullptr;

    QToolBar *ToolBar1 = nullptr;
    QAction *ToolButton1 = nullptr, *ToolButton2 = nullptr, *ToolButton3 = nullptr, *ToolButton4 = nullptr,
            *ToolButton5 = nullptr, *ToolButton6 = nullptr, *ToolButton7 = nullptr, *ToolButton9 = nullptr,
            *ToolButton10 = nullptr, *ToolButton11 = nullptr;

    // The navigation bar: six pages of items.
    QToolBox *fcOutlookBar1 = nullptr;
    QListWidget *navigationPage(int page) const;  // 1..6

    // Menu items (MainMenu1).
    QAction *N1 = nullptr, *N5 = nullptr, *N8 = nullptr, *N9 = nullptr, *N10 = nullptr, *N11 = nullptr,
            *N12 = nullptr, *N13 = nullptr, *N14 = nullptr, *N15 = nullptr, *N16 = nullptr, *N18 = nullptr,
            *N19 = nullptr, *N20 = nullptr, *N21 = nullptr, *N22 = nullptr, *N23 = nullptr, *N24 = nullptr,
            *N25 = nullptr, *N26 = nullptr, *N27 = nullptr, *N28 = nullptr, *N29 = nullptr, *N30 = nullptr,
            *N31 = nullptr, *N32 = nullptr, *N33 = nullptr, *N34 = nullptr, *N35 = nullptr, *N38 = nullptr,
            *N39 = nullptr;

public Q_SLOTS:
    void Edit1Enter();       // the card lookup
    void BitBtn1Click();     // 浏览会员
    void SpeedButton1Click();
    void N43Click();         // 选择教练
    void N44Click();         // 清除教练

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildNavigation();
    void buildMemberPanel();
    void buildRecordTabs();
    void addNavigation(const QString &caption, const QString &permission, std::function<void()> opener = {});
    void updateNavigation(const QString &caption);
    void addHandlerControl(QObject *control);
    void runHandler(const QString &controlName);
    QLabel *valueLabel(int number) const { return values[number - 25]; }
    void showPhoto(const QString &path);
    void openMemberQueries(const QString &cardNumber);

    bool exiting = false;
    QVector<NavEntry> navigation;
    QHash<QString, QList<QAction *>> navActions;
    QHash<QString, QListWidgetItem *> navItems;
    QHash<QString, QObject *> handlerControls;
    QHash<QString, std::function<void()>> handlers;
    QLabel *values[19] = {};
    QList<QListWidget *> navPages;
};

extern TmainForm *mainForm;

// The caption the main window shows for a club.
QString mainCaption(const QString &clubName);
// The hint of the card entry in and out of unattended mode.
QString cardEntryHint(bool unattended);

}  // namespace yoga

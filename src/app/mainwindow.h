#pragma once
// The main window: the front desk and the hub every function opens from.
// Navigation bar, menus and toolbar run through one navigation table; the
// member panel shows one member with six tabs of his records.

#include <QMainWindow>
#include <QHash>
#include <functional>

#include "frontdesk/deskpanel.h"
#include "frontdesk/frontdesk.h"

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolBar;
class QToolBox;

namespace yoga {

// One function of the navigation table: its opener, which makes the right
// check of its window itself (so the statistics hub and every other path
// pass the same one); an entry without an opener is shown disabled
// everywhere it appears. The openers come from the wiring (app/wiring.cpp).
struct NavEntry {
    QString caption;
    std::function<void()> opener;
};

class TmainForm : public QMainWindow, public FrontDesk {
    Q_OBJECT
public:
    explicit TmainForm(QWidget *parent = nullptr);
    ~TmainForm() override;

    void afterLogin();  // the login's last step

    // The exit commands: ask once, back up, end the program. False when cancelled.
    bool confirmExit();

    // The navigation table: navigation items, menu items and toolbar buttons
    // of one caption all run runNavigation(caption).
    const QVector<NavEntry> &navigationTable() const { return navigation; }
    void runNavigation(const QString &caption);
    // The wiring hands in the opener of a caption; an empty opener disables
    // the entry. False for an unknown caption.
    bool setOpener(const QString &caption, std::function<void()> opener);
    QStringList navigationCaptions() const;

    // The front desk.
    TDeskPanel *desk = nullptr;

    // FrontDesk
    QWidget *window() override { return this; }
    QString shown(PanelField field) const override;
    bool requireMember() override;
    void showMember(const QString &card) override;
    void clearMember() override;
    void memberChanged(const QString &card) override;
    void memberRenamed(const QString &oldCard, const QString &newCard) override;
    void memberRemoved(const QString &card) override;
    void writeBack(PanelField field, const QString &text) override;
    void refreshGrid(MemberGrid grid) override;
    const Row *currentRecord(MemberGrid grid) const override;
    void setUnattendedMode(bool on) override;
    void showClub(const QString &clubName) override;      // caption and status panel 2
    void showOperator(const QString &name) override;      // status panel 1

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

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildNavigation();
    void addNavigation(const QString &caption);
    void updateNavigation(const QString &caption);

    bool exiting = false;
    QVector<NavEntry> navigation;
    QHash<QString, QList<QAction *>> navActions;
    QHash<QString, QListWidgetItem *> navItems;
    QList<QListWidget *> navPages;
};

extern TmainForm *mainForm;

// The caption the main window shows for a club.
QString mainCaption(const QString &clubName);

}  // namespace yoga

/*
 * Builds the main window around one table, navigation, that maps a caption to the function opening
 * its window. Side bar items, menu actions and toolbar buttons are views of that table: each
 * carries a caption, a click looks it up in runNavigation, and setOpener fills an entry and
 * enables every view of it. The member calls are passed on to the desk panel, which the
 * constructor puts in the centre before registering the form as front desk. Leaving goes through
 * confirmExit, which asks, writes the backup and closes the login window.
 */
#include "app/mainwindow.h"

#include "access/login.h"
#include "data/clock.h"
#include "app/exitbackup.h"
#include "data/korvtdm.h"
#include "frontdesk/hydj.h"
#include "frontdesk/mrtx.h"
#include "frontdesk/memberpanel.h"
#include "frontdesk/photo.h"
#include "frontdesk/reminders.h"
#include "frontdesk/xzjl.h"
#include "frontdesk/xzjsr.h"
#include "settings/srf.h"
#include "settings/userinfo.h"
#include "sms/autosms.h"
#include "ui/messages.h"
#include "ui/style.h"
#include "ui/widgets.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace yoga {

TmainForm *mainForm = nullptr;

QString mainCaption(const QString &clubName) {
    return QStringLiteral("Velmora瑜伽会所管理系统5.4版     用户名称：") + clubName;
}

namespace {
// The owner deletes the action with itself. The object name is the member's name, which allows a
// lookup by name besides the pointer.
QAction *action(QObject *owner, const QString &name, const QString &caption) {
    auto *a = new QAction(caption, owner);
    a->setObjectName(name);
    return a;
}

using ActionSlot = QAction *TmainForm::*;
// menuItem points to the form's member that receives the created action, so the table can fill
// N31, N32 and the rest without a line of code for each.
struct NavItem {
    ActionSlot menuItem;
    QString name, caption;
};
struct NavPage {
    QString caption;
    QColor color;
    QVector<NavItem> items;
};

// The order here is the order on screen, for the side bar and the menus alike. An item's caption
// is also its key: setOpener must be given exactly the same text, so changing a caption here means
// changing it there too. Page captions only head a page and are not keys.
const QVector<NavPage> &navigationPages() {
    static const QVector<NavPage> pages = {
        {QStringLiteral("会员管理"), QColor(150, 70, 170),
         {{&TmainForm::N31, QStringLiteral("N31"), QStringLiteral("会员管理")},
          {&TmainForm::N32, QStringLiteral("N32"), QStringLiteral("会员交费统计")},
          {&TmainForm::N33, QStringLiteral("N33"), QStringLiteral("事件提醒")},
          {&TmainForm::N34, QStringLiteral("N34"), QStringLiteral("会员请假管理")},
          {&TmainForm::N35, QStringLiteral("N35"), QStringLiteral("私教管理")}}},
        {QStringLiteral("统计报表"), QColor(40, 110, 190),
         {{&TmainForm::N25, QStringLiteral("N25"), QStringLiteral("会员消费统计")},
          {&TmainForm::N26, QStringLiteral("N26"), QStringLiteral("营业报表")},
          {&TmainForm::N27, QStringLiteral("N27"), QStringLiteral("衣柜查询管理")},
          {&TmainForm::N28, QStringLiteral("N28"), QStringLiteral("员工业绩管理")},
          {&TmainForm::N29, QStringLiteral("N29"), QStringLiteral("兑换商品统计")},
          {&TmainForm::N30, QStringLiteral("N30"), QStringLiteral("会员来访统计")}}},
        {QStringLiteral("商品设置"), QColor(210, 120, 30),
         {{&TmainForm::N5, QStringLiteral("N5"), QStringLiteral("商品基本信息")},
          {&TmainForm::N19, QStringLiteral("N19"), QStringLiteral("商品库存查询")},
          {&TmainForm::N20, QStringLiteral("N20"), QStringLiteral("商品进货")},
          {&TmainForm::N21, QStringLiteral("N21"), QStringLiteral("商品退货")},
          {&TmainForm::N22, QStringLiteral("N22"), QStringLiteral("商品采购查询")},
          {&TmainForm::N23, QStringLiteral("N23"), QStringLiteral("商品消费查询")}}},
        {QStringLiteral("系统设置"), QColor(30, 140, 130),
         {{&TmainForm::N10, QStringLiteral("N10"), QStringLiteral("会员类型设置")},
          {&TmainForm::N24, QStringLiteral("N24"), QStringLiteral("衣柜设置")},
          {&TmainForm::N38, QStringLiteral("N38"), QStringLiteral("员工设置")},
          {&TmainForm::N39, QStringLiteral("N39"), QStringLiteral("其它设置")}}},
        {QStringLiteral("系统维护"), QColor(190, 60, 60),
         {{&TmainForm::N11, QStringLiteral("N11"), QStringLiteral("操作权限")},
          {&TmainForm::N12, QStringLiteral("N12"), QStringLiteral("数据备份")},
          {&TmainForm::N13, QStringLiteral("N13"), QStringLiteral("数据恢复")},
          {&TmainForm::N14, QStringLiteral("N14"), QStringLiteral("数据压缩")},
          {&TmainForm::N15, QStringLiteral("N15"), QStringLiteral("数据清理")}}},
        {QStringLiteral("帮助信息"), QColor(110, 110, 120),
         {{&TmainForm::N16, QStringLiteral("N16"), QStringLiteral("版权信息")}, {&TmainForm::N18, QStringLiteral("N18"), QStringLiteral("系统介绍")}}},
    };
    return pages;
}

struct ToolbarEntry {
    ActionSlot slot;  // nullptr: a separator
    QString name, caption;
};

// Some captions repeat one from the pages or the menu: "会员管理" is N31 and ToolButton1, "其它设置" is
// N39 and ToolButton5. Such a pair shares one navigation entry, hence one opener and one enabled
// state.
const QVector<ToolbarEntry> &toolbarButtons() {
    static const QVector<ToolbarEntry> tools = {
        {&TmainForm::ToolButton1, QStringLiteral("ToolButton1"), QStringLiteral("会员管理")},
        {&TmainForm::ToolButton3, QStringLiteral("ToolButton3"), QStringLiteral("日常支出")},
        {&TmainForm::ToolButton4, QStringLiteral("ToolButton4"), QStringLiteral("统计报表")},
        {&TmainForm::ToolButton2, QStringLiteral("ToolButton2"), QStringLiteral("每日提醒")},
        {&TmainForm::ToolButton11, QStringLiteral("ToolButton11"), QStringLiteral("短信群发")},
        {&TmainForm::ToolButton5, QStringLiteral("ToolButton5"), QStringLiteral("其它设置")},
        {nullptr, {}, {}},
        {&TmainForm::ToolButton6, QStringLiteral("ToolButton6"), QStringLiteral("更改密码")},
        {&TmainForm::ToolButton7, QStringLiteral("ToolButton7"), QStringLiteral("用户信息")},
        {&TmainForm::ToolButton9, QStringLiteral("ToolButton9"), QStringLiteral("换班登录")},
        {&TmainForm::ToolButton10, QStringLiteral("ToolButton10"), QStringLiteral("退出系统")},
    };
    return tools;
}

}  // namespace

TmainForm::TmainForm(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(QStringLiteral("Velmora瑜伽会所管理系统"));
    resize(960, 600);
    setWindowState(Qt::WindowMaximized);

    StatusPanel0 = new QLabel(this);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setMinimumWidth(400);
    StatusPanel1 = new QLabel(QStringLiteral(" 操作人员："), this);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setMinimumWidth(160);
    StatusPanel2 = new QLabel(this);
    StatusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
    StatusPanel2->setMinimumWidth(300);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(StatusPanel0);
    statusBar()->addWidget(StatusPanel1);
    statusBar()->addWidget(StatusPanel2, 1);

    // Creates fcOutlookBar1, which the layout below needs.
    buildNavigation();
    desk = deskPanel = new TDeskPanel(this);
    auto *body = new QWidget(this);
    auto *bodyLay = new QHBoxLayout(body);
    bodyLay->setContentsMargins(0, 0, 0, 0);
    bodyLay->setSpacing(0);
    bodyLay->addWidget(fcOutlookBar1);
    // The stretch of 1 gives the panel all the width left beside the navigation bar, which is
    // fixed at 150.
    bodyLay->addWidget(desk, 1);
    setCentralWidget(body);
    // Registered last, when desk is set: the calls that reach the form as front desk go straight
    // to desk without a null check.
    setFrontDesk(this);
}

TmainForm::~TmainForm() {
    // Unregisters only itself; if another front desk has been set meanwhile, that one stays.
    if (&frontDesk() == this) setFrontDesk(nullptr);
    // The panel is a child widget and is destroyed after this body, by the base class, so the
    // pointer is cleared here before it can dangle.
    deskPanel = nullptr;
}

// A caption already present keeps its first place and its entry, so navigation holds one entry per
// caption and setOpener may stop at the first match.
void TmainForm::addNavigation(const QString &caption) {
    for (NavEntry &e : navigation)
        if (e.caption == caption) return;
    navigation.append({caption, {}});
}

void TmainForm::buildNavigation() {
    // Ties an action to a caption, not to an opener: the opener is looked up at the click, so one
    // set or replaced long after this connection is the one that runs. The caption is captured by
    // value because the argument is gone by then. navActions keeps a list, as several actions can
    // share a caption.
    auto connectAction = [this](QAction *a, const QString &caption) {
        navActions[caption].append(a);
        connect(a, &QAction::triggered, this, [this, caption] { runNavigation(caption); });
    };

    fcOutlookBar1 = new QToolBox(this);
    fcOutlookBar1->setObjectName(QStringLiteral("fcOutlookBar1"));
    fcOutlookBar1->setFixedWidth(150);
    fcOutlookBar1->setStyleSheet(QStringLiteral(
        "QToolBox::tab { min-height: 20px; max-height: 20px; padding: 0 6px; border: 1px solid #4d7f4d;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4fff4, stop:1 #c8e6c8); color: #103810; }"
        "QToolBox::tab:selected { font-weight: bold; }"
        "QListWidget { background: rgb(0, 128, 0); color: white; border: 0; }"
        "QListWidget::item { border-radius: 4px; }"
        "QListWidget::item:hover { background: rgb(0, 255, 0); color: black; }"
        "QListWidget::item:disabled { color: rgb(140, 190, 140); }"));
    QMenuBar *menu = menuBar();
    menu->setObjectName(QStringLiteral("MainMenu1"));
    int pageNo = 0;
    for (const NavPage &page : navigationPages()) {
        auto *list = new QListWidget(fcOutlookBar1);
        // Numbered from 1, as navigationPage() counts: the first list is "NavPage1".
        list->setObjectName(QStringLiteral("NavPage%1").arg(++pageNo));
        list->setViewMode(QListView::IconMode);
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(false);
        list->setMovement(QListView::Static);
        list->setResizeMode(QListView::Adjust);
        list->setIconSize(QSize(32, 32));
        list->setUniformItemSizes(true);
        list->setSpacing(1);
        // The items serve as buttons, so a click neither leaves one selected nor takes the
        // keyboard focus.
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFocusPolicy(Qt::NoFocus);
        QMenu *pageMenu = menu->addMenu(page.caption);
        for (const NavItem &item : page.items) {
            addNavigation(item.caption);
            auto *entry = new QListWidgetItem(ui::captionIcon(item.caption, page.color), item.caption, list);
            entry->setTextAlignment(Qt::AlignHCenter);
            entry->setSizeHint(QSize(126, 58));
            // One list item is looked up per caption, unlike the actions, so a caption should
            // stand on one page only.
            navItems.insert(item.caption, entry);
            QAction *a = action(this, item.name, item.caption);
            // Stores the action in the member the table names; until this loop has run, those
            // members are not set.
            this->*item.menuItem = a;
            pageMenu->addAction(a);
            connectAction(a, item.caption);
        }
        // The visible text is the lookup key, so an item's text must stay equal to its caption in
        // navigation.
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) { runNavigation(i->text()); });
        navPages.append(list);
        fcOutlookBar1->addItem(list, page.caption);
    }
    N8 = action(this, QStringLiteral("N8"), QStringLiteral("设置输入法"));
    N1 = action(this, QStringLiteral("N1"), QStringLiteral("操作手册"));
    N9 = action(this, QStringLiteral("N9"), QStringLiteral("退出系统"));
    // These three sit directly on the menu bar, outside the pages, and have no side bar item.
    // "退出系统" comes again in the toolbar as ToolButton10 and then finds its entry already there.
    for (QAction *a : {N8, N1, N9}) {
        addNavigation(a->text());
        menu->addAction(a);
        connectAction(a, a->text());
    }
    fcOutlookBar1->setCurrentIndex(0);

    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(32, 32));
    for (const ToolbarEntry &t : toolbarButtons()) {
        // A separator has no member to fill, so it must be left before t.slot is used below.
        if (!t.slot) {
            ToolBar1->addSeparator();
            continue;
        }
        addNavigation(t.caption);
        QAction *a = action(this, t.name, t.caption);
        a->setIcon(ui::captionIcon(t.caption, QColor(120, 60, 150)));
        this->*t.slot = a;
        ToolBar1->addAction(a);
        // widgetForAction finds the button only once the action is in the toolbar, so the size is
        // set after addAction.
        ToolBar1->widgetForAction(a)->setFixedSize(77, 59);
        connectAction(a, t.caption);
    }
    // No entry has an opener yet, so this disables every action and side bar item; setOpener
    // enables them one caption at a time.
    for (const NavEntry &e : navigation) updateNavigation(e.caption);
}

// Pages count from 1: page 1 is index 0. A number out of range gives nullptr.
QListWidget *TmainForm::navigationPage(int page) const { return navPages.value(page - 1); }

// Derives the enabled state from the opener alone and applies it to all views of the caption. An
// unknown caption counts as disabled.
void TmainForm::updateNavigation(const QString &caption) {
    bool enabled = false;
    for (const NavEntry &e : navigation)
        if (e.caption == caption) enabled = bool(e.opener);
    for (QAction *a : navActions.value(caption)) a->setEnabled(enabled);
    // Captions found only in the toolbar or directly on the menu bar have no list item. setFlags
    // replaces the whole set, so an enabled item can be clicked but not selected, dragged or
    // edited.
    if (QListWidgetItem *i = navItems.value(caption))
        i->setFlags(enabled ? Qt::ItemIsEnabled : Qt::NoItemFlags);
}

// Setting "会员管理" enables N31, its side bar item and ToolButton1 together. An empty function
// disables them again. False means that no view has this caption and nothing was stored.
bool TmainForm::setOpener(const QString &caption, std::function<void()> opener) {
    for (NavEntry &e : navigation)
        if (e.caption == caption) {
            e.opener = std::move(opener);
            updateNavigation(caption);
            return true;
        }
    return false;
}

QStringList TmainForm::navigationCaptions() const {
    QStringList out;
    for (const NavEntry &e : navigation) out << e.caption;
    return out;
}

void TmainForm::runNavigation(const QString &caption) {
    for (const NavEntry &e : navigation) {
        if (e.caption != caption) continue;
        if (!e.opener) return;  // its window is not in this build
        const std::function<void()> opener = e.opener;  // the opener may change the table
        opener();
        // Leaves at once after the call: if the opener changed the table, going on with the loop
        // would use an invalid iterator.
        return;
    }
}

void TmainForm::showClub(const QString &clubName) {
    setWindowTitle(mainCaption(clubName));
    StatusPanel2->setText(QStringLiteral(" 本软件使用单位：") + clubName);
}

void TmainForm::showOperator(const QString &name) { StatusPanel1->setText(QStringLiteral(" 操作人员：") + name); }

void TmainForm::afterLogin() { showDailyRemindersAfterLogin(); }

QString TmainForm::shown(PanelField field) const { return desk->valueLabel(field)->text(); }

bool TmainForm::requireMember() { return desk->requireMember(); }

void TmainForm::showMember(const QString &card) { desk->LoadMemberPanel(card); }

void TmainForm::clearMember() { desk->ClearMemberPanel(); }

// Reloads only when the panel shows this very card; a panel that is empty or on another member is
// left alone.
void TmainForm::memberChanged(const QString &card) {
    if (desk->memberShown() && desk->Label25->text() == card) desk->LoadMemberPanel(card);
}

// The panel still carries the old number at this point, so the comparison uses oldCard and the
// load newCard. With 1001 shown and renamed to 1002, Label25 reads 1001 and the panel is loaded
// for 1002.
void TmainForm::memberRenamed(const QString &oldCard, const QString &newCard) {
    if (desk->memberShown() && desk->Label25->text() == oldCard) desk->LoadMemberPanel(newCard);
}

void TmainForm::memberRemoved(const QString &card) {
    if (desk->memberShown() && desk->Label25->text() == card) desk->ClearMemberPanel();
}

// Changes the label's text only; nothing is read again or saved.
void TmainForm::writeBack(PanelField field, const QString &text) { desk->valueLabel(field)->setText(text); }

void TmainForm::refreshGrid(MemberGrid grid) { desk->refreshGrid(grid); }

const Row *TmainForm::currentRecord(MemberGrid grid) const { return desk->grid(grid)->currentRecord(); }

void TmainForm::setUnattendedMode(bool on) { desk->setUnattendedMode(on); }

// Returns true when the program is leaving, false when the operator declined, in which case
// nothing has changed. Once exiting is set, further calls return true without asking or writing a
// second backup.
bool TmainForm::confirmExit() {
    if (exiting) return true;
    if (!ui::confirm(QStringLiteral("您确定退出本系统吗？"), this)) return false;
    // Set before the backup and before LoginForm closes, so that a close event reaching this
    // window during either is accepted without a question.
    exiting = true;
    hide();  // gone at once: the backup that follows shows its own progress
    AutoBackupOnExit();
    // Closed after the backup call has returned; the pointer is tested because the form may not
    // exist.
    if (LoginForm) LoginForm->close();
    return true;
}

// Closing the window by its frame takes the same way as the exit entry of the program. An ignored
// event keeps the window open after a "no".
void TmainForm::closeEvent(QCloseEvent *e) {
    if (exiting || confirmExit())
        e->accept();
    else
        e->ignore();
}

}  // namespace yoga

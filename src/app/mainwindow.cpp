#include "app/mainwindow.h"

#include "access/login.h"
#include "access/permissions.h"
#include "app/clock.h"
#include "app/exitbackup.h"
#include "data/korvtdm.h"
#include "frontdesk/hydj.h"
#include "frontdesk/memberpanel.h"
#include "frontdesk/photo.h"
#include "frontdesk/reminders.h"
#include "frontdesk/xzjl.h"
#include "frontdesk/xzjsr.h"
#include "settings/srf.h"
#include "settings/userinfo.h"
#include "sms/sms.h"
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

QString cardEntryHint(bool unattended) {
    return unattended ? QStringLiteral("无人值守状态，会员刷卡后自动登记！") : QStringLiteral("回车键确认会员卡号！");
}

namespace {
QAction *action(QObject *owner, const QString &name, const QString &caption) {
    auto *a = new QAction(caption, owner);
    a->setObjectName(name);
    return a;
}

using ActionSlot = QAction *TmainForm::*;
struct NavItem {
    ActionSlot menuItem;
    QString name, caption;
};
struct NavPage {
    QString caption;
    QColor color;
    QVector<NavItem> items;
    bool guarded;  // the items check the permission of their caption
};

const QVector<NavPage> &navigationPages() {
    static const QVector<NavPage> pages = {
        {QStringLiteral("会员管理"), QColor(150, 70, 170),
         {{&TmainForm::N31, QStringLiteral("N31"), QStringLiteral("会员管理")},
          {&TmainForm::N32, QStringLiteral("N32"), QStringLiteral("会员交费统计")},
          {&TmainForm::N33, QStringLiteral("N33"), QStringLiteral("事件提醒")},
          {&TmainForm::N34, QStringLiteral("N34"), QStringLiteral("会员请假管理")},
          {&TmainForm::N35, QStringLiteral("N35"), QStringLiteral("私教管理")}},
         true},
        {QStringLiteral("统计报表"), QColor(40, 110, 190),
         {{&TmainForm::N25, QStringLiteral("N25"), QStringLiteral("会员消费统计")},
          {&TmainForm::N26, QStringLiteral("N26"), QStringLiteral("营业报表")},
          {&TmainForm::N27, QStringLiteral("N27"), QStringLiteral("衣柜查询管理")},
          {&TmainForm::N28, QStringLiteral("N28"), QStringLiteral("员工业绩管理")},
          {&TmainForm::N29, QStringLiteral("N29"), QStringLiteral("兑换商品统计")},
          {&TmainForm::N30, QStringLiteral("N30"), QStringLiteral("会员来访统计")}},
         true},
        {QStringLiteral("商品设置"), QColor(210, 120, 30),
         {{&TmainForm::N5, QStringLiteral("N5"), QStringLiteral("商品基本信息")},
          {&TmainForm::N19, QStringLiteral("N19"), QStringLiteral("商品库存查询")},
          {&TmainForm::N20, QStringLiteral("N20"), QStringLiteral("商品进货")},
          {&TmainForm::N21, QStringLiteral("N21"), QStringLiteral("商品退货")},
          {&TmainForm::N22, QStringLiteral("N22"), QStringLiteral("商品采购查询")},
          {&TmainForm::N23, QStringLiteral("N23"), QStringLiteral("商品消费查询")}},
         true},
        {QStringLiteral("系统设置"), QColor(30, 140, 130),
         {{&TmainForm::N10, QStringLiteral("N10"), QStringLiteral("会员类型设置")},
          {&TmainForm::N24, QStringLiteral("N24"), QStringLiteral("衣柜设置")},
          {&TmainForm::N38, QStringLiteral("N38"), QStringLiteral("员工设置")},
          {&TmainForm::N39, QStringLiteral("N39"), QStringLiteral("其它设置")}},
         true},
        {QStringLiteral("系统维护"), QColor(190, 60, 60),
         {{&TmainForm::N11, QStringLiteral("N11"), QStringLiteral("操作权限")},
          {&TmainForm::N12, QStringLiteral("N12"), QStringLiteral("数据备份")},
          {&TmainForm::N13, QStringLiteral("N13"), QStringLiteral("数据恢复")},
          {&TmainForm::N14, QStringLiteral("N14"), QStringLiteral("数据压缩")},
          {&TmainForm::N15, QStringLiteral("N15"), QStringLiteral("数据清理")}},
         true},
        {QStringLiteral("帮助信息"), QColor(110, 110, 120),
         {{&TmainForm::N16, QStringLiteral("N16"), QStringLiteral("版权信息")}, {&TmainForm::N18, QStringLiteral("N18"), QStringLiteral("系统介绍")}},
         false},
    };
    return pages;
}

struct ToolSpec {
    ActionSlot slot;  // nullptr: a separator
    QString name, caption;
    bool guarded;
};

const QVector<ToolSpec> &toolbarButtons() {
    static const QVector<ToolSpec> tools = {
        {&TmainForm::ToolButton1, QStringLiteral("ToolButton1"), QStringLiteral("会员管理"), true},
        {&TmainForm::ToolButton3, QStringLiteral("ToolButton3"), QStringLiteral("日常支出"), true},
        {&TmainForm::ToolButton4, QStringLiteral("ToolButton4"), QStringLiteral("统计报表"), false},
        {&TmainForm::ToolButton2, QStringLiteral("ToolButton2"), QStringLiteral("每日提醒"), false},
        {&TmainForm::ToolButton11, QStringLiteral("ToolButton11"), QStringLiteral("短信群发"), false},
        {&TmainForm::ToolButton5, QStringLiteral("ToolButton5"), QStringLiteral("其它设置"), true},
        {nullptr, {}, {}, false},
        {&TmainForm::ToolButton6, QStringLiteral("ToolButton6"), QStringLiteral("更改密码"), false},
        {&TmainForm::ToolButton7, QStringLiteral("ToolButton7"), QStringLiteral("用户信息"), false},
        {&TmainForm::ToolButton9, QStringLiteral("ToolButton9"), QStringLiteral("换班登录"), false},
        {&TmainForm::ToolButton10, QStringLiteral("ToolButton10"), QStringLiteral("退出系统"), false},
    };
    return tools;
}

// A caption on the panel and its bold value label.
QLabel *panelValue(QWidget *parent, int number, bool red) {
    QLabel *l = ui::label(parent, QStringLiteral("Label%1").arg(number), QString());
    l->setStyleSheet(red ? QStringLiteral("font-weight: bold; color: rgb(220, 0, 0);")
                         : QStringLiteral("font-weight: bold; color: rgb(0, 0, 200);"));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QToolButton *speedButton(QWidget *parent, const QString &name) {
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("…"));
    b->setFixedSize(20, 18);
    return b;
}

// A page of the records: a row of buttons over its grid.
QWidget *gridPage(ui::DBGrid *grid, const QList<QPushButton *> &buttons) {
    auto *page = new QWidget;
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(2);
    if (!buttons.isEmpty()) {
        auto *row = new QHBoxLayout;
        for (QPushButton *b : buttons) row->addWidget(b);
        row->addStretch();
        lay->addLayout(row);
    }
    grid->setParent(page);
    lay->addWidget(grid, 1);
    return page;
}

// A tab control of one page, for the halves of a split tab.
QTabWidget *singleTab(const QString &caption, QWidget *page) {
    auto *tabs = new QTabWidget;
    tabs->addTab(page, caption);
    return tabs;
}

void openWithCard(Dataset *ds, const QString &cardNumber) {
    ds->setParam(QStringLiteral("hykh"), cardNumber);
    ds->open();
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

    buildNavigation();
    auto *centre = new QWidget(this);
    auto *centreLay = new QVBoxLayout(centre);
    centreLay->setContentsMargins(2, 2, 2, 2);
    buildMemberPanel();
    buildRecordTabs();
    centreLay->addWidget(Panel2);
    centreLay->addWidget(PageControl1, 1);
    auto *body = new QWidget(this);
    auto *bodyLay = new QHBoxLayout(body);
    bodyLay->setContentsMargins(0, 0, 0, 0);
    bodyLay->setSpacing(0);
    bodyLay->addWidget(fcOutlookBar1);
    bodyLay->addWidget(centre, 1);
    setCentralWidget(body);

    // Creation, in this order: the SMS gateway state and switches (read by the
    // SMS unit), the empty panel, the unattended mode, the first tab.
    loadSmsSettings(this);
    ClearMemberPanel();
    Dataset *qtsz = korvtDMForm->ADODS_qtsz;
    qtsz->open();
    setUnattendedMode(!qtsz->empty() && qtsz->row(0).boolean(QStringLiteral("无人值守")));
    qtsz->close();
    PageControl1->setCurrentIndex(0);
    Edit1->setFocus();  // a card swiped after login goes into the entry
}

void TmainForm::addNavigation(const QString &caption, const QString &permission, std::function<void()> opener) {
    for (NavEntry &e : navigation)
        if (e.caption == caption) return;
    navigation.append({caption, permission, std::move(opener)});
}

void TmainForm::buildNavigation() {
    // The functions built into this window's units; the others register theirs.
    const QHash<QString, std::function<void()>> builtIn = {
        {QStringLiteral("版权信息"), [] { bqxxForm->exec(); }},
        {QStringLiteral("系统介绍"), [] { xtjsForm->exec(); }},
        {QStringLiteral("设置输入法"), [] { srfForm->exec(); }},
        {QStringLiteral("操作手册"), [this] { openManual(this); }},
        {QStringLiteral("退出系统"), [this] { confirmExit(); }},
        {QStringLiteral("每日提醒"), [] { openDailyReminders(); }},
        {QStringLiteral("更改密码"),
         [] {
             changemmForm->prepare(OperatorName());
             changemmForm->exec();
         }},
        {QStringLiteral("用户信息"), [] { userinfoForm->open_(); }},
        {QStringLiteral("换班登录"),
         [] {
             reloginForm->prepare();
             reloginForm->exec();
         }},
    };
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
        list->setObjectName(QStringLiteral("NavPage%1").arg(++pageNo));
        list->setViewMode(QListView::IconMode);
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(false);
        list->setMovement(QListView::Static);
        list->setResizeMode(QListView::Adjust);
        list->setIconSize(QSize(32, 32));
        list->setUniformItemSizes(true);
        list->setSpacing(1);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFocusPolicy(Qt::NoFocus);
        QMenu *pageMenu = menu->addMenu(page.caption);
        for (const NavItem &item : page.items) {
            addNavigation(item.caption, page.guarded ? item.caption : QString(), builtIn.value(item.caption));
            auto *entry = new QListWidgetItem(ui::captionIcon(item.caption, page.color), item.caption, list);
            entry->setTextAlignment(Qt::AlignHCenter);
            entry->setSizeHint(QSize(126, 58));
            navItems.insert(item.caption, entry);
            QAction *a = action(this, item.name, item.caption);
            this->*item.menuItem = a;
            pageMenu->addAction(a);
            connectAction(a, item.caption);
        }
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) { runNavigation(i->text()); });
        navPages.append(list);
        fcOutlookBar1->addItem(list, page.caption);
    }
    N8 = action(this, QStringLiteral("N8"), QStringLiteral("设置输入法"));
    N1 = action(this, QStringLiteral("N1"), QStringLiteral("操作手册"));
    N9 = action(this, QStringLiteral("N9"), QStringLiteral("退出系统"));
    for (QAction *a : {N8, N1, N9}) {
        addNavigation(a->text(), QString(), builtIn.value(a->text()));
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
    for (const ToolSpec &t : toolbarButtons()) {
        if (!t.slot) {
            ToolBar1->addSeparator();
            continue;
        }
        addNavigation(t.caption, t.guarded ? t.caption : QString(), builtIn.value(t.caption));
        QAction *a = action(this, t.name, t.caption);
        a->setIcon(ui::captionIcon(t.caption, QColor(120, 60, 150)));
        this->*t.slot = a;
        ToolBar1->addAction(a);
        ToolBar1->widgetForAction(a)->setFixedSize(77, 59);
        connectAction(a, t.caption);
    }
    for (const NavEntry &e : navigation) updateNavigation(e.caption);
}

QListWidget *TmainForm::navigationPage(int page) const { return navPages.value(page - 1); }

void TmainForm::updateNavigation(const QString &caption) {
    bool enabled = false;
    for (const NavEntry &e : navigation)
        if (e.caption == caption) enabled = bool(e.opener);
    for (QAction *a : navActions.value(caption)) a->setEnabled(enabled);
    if (QListWidgetItem *i = navItems.value(caption))
        i->setFlags(enabled ? Qt::ItemIsEnabled : Qt::NoItemFlags);
}

bool TmainForm::setOpener(const QString &caption, std::function<void()> opener) {
    for (NavEntry &e : navigation)
        if (e.caption == caption) {
            e.opener = std::move(opener);
            updateNavigation(caption);
            return true;
        }
    return false;
}

void TmainForm::runNavigation(const QString &caption) {
    for (const NavEntry &e : navigation) {
        if (e.caption != caption) continue;
        if (!e.opener) return;  // its window is not in this build
        if (!e.permission.isEmpty() && !CheckPermission(e.permission, this)) return;
        const std::function<void()> opener = e.opener;  // the opener may change the table
        opener();
        return;
    }
}

void TmainForm::addHandlerControl(QObject *control) {
    const QString name = control->objectName();
    handlerControls.insert(name, control);
    if (auto *b = qobject_cast<QAbstractButton *>(control)) {
        connect(b, &QAbstractButton::clicked, this, [this, name] { runHandler(name); });
        b->setEnabled(false);
    } else if (auto *a = qobject_cast<QAction *>(control)) {
        connect(a, &QAction::triggered, this, [this, name] { runHandler(name); });
        a->setEnabled(false);
    } else if (auto *g = qobject_cast<ui::DBGrid *>(control)) {
        connect(g, &ui::DBGrid::recordDoubleClicked, this, [this, name] { runHandler(name); });
    }
}

bool TmainForm::setHandler(const QString &controlName, std::function<void()> handler) {
    QObject *control = handlerControls.value(controlName);
    if (!control) return false;
    const bool enabled = bool(handler);
    handlers.insert(controlName, std::move(handler));
    if (auto *b = qobject_cast<QAbstractButton *>(control)) b->setEnabled(enabled);
    if (auto *a = qobject_cast<QAction *>(control)) a->setEnabled(enabled);
    return true;
}

void TmainForm::runHandler(const QString &controlName) {
    const std::function<void()> handler = handlers.value(controlName);
    if (handler) handler();
}

void TmainForm::buildMemberPanel() {
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Edit1 = ui::edit(Panel2, QStringLiteral("Edit1"));
    Edit1->setFixedWidth(130);
    for (int n = 25; n <= 43; ++n) values[n - 25] = panelValue(Panel2, n, n == 25 || n == 26 || n == 43);
    Label25 = values[0], Label26 = values[1], Label27 = values[2], Label28 = values[3], Label29 = values[4];
    Label30 = values[5], Label31 = values[6], Label32 = values[7], Label33 = values[8], Label34 = values[9];
    Label35 = values[10], Label36 = values[11], Label37 = values[12], Label38 = values[13], Label39 = values[14];
    Label40 = values[15], Label41 = values[16], Label42 = values[17], Label43 = values[18];
    Label43->setWordWrap(true);
    SpeedButton1 = speedButton(Panel2, QStringLiteral("SpeedButton1"));
    SpeedButton2 = speedButton(Panel2, QStringLiteral("SpeedButton2"));

    // The card entry and the panel's buttons on top.
    BitBtn1 = ui::button(Panel2, QStringLiteral("BitBtn1"), QStringLiteral("浏览会员"));
    BitBtn2 = ui::button(Panel2, QStringLiteral("BitBtn2"), QStringLiteral("添加会员"));
    BitBtn3 = ui::button(Panel2, QStringLiteral("BitBtn3"), QStringLiteral("修改会员"));
    BitBtn4 = ui::button(Panel2, QStringLiteral("BitBtn4"), QStringLiteral("清除信息"));
    auto *entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("输入会员卡号："), Panel2));
    entry->addWidget(Edit1);
    entry->addSpacing(12);
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) entry->addWidget(b);
    entry->addStretch();

    // Four caption/value pairs a row; the hint, which can be long, has a row
    // of its own. Values keep their column's width and clip a longer text
    // rather than widen the window.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(5);
    const QStringList captions = {
        QStringLiteral("会员卡号："), QStringLiteral("会员名称："), QStringLiteral("会员类型："),
        QStringLiteral("会员状态："), QStringLiteral("累计刷卡："), QStringLiteral("卡内余额："),
        QStringLiteral("会员积分："), QStringLiteral("剩余次数："), QStringLiteral("开卡日期："),
        QStringLiteral("到期日期："), QStringLiteral("有效时段："), QStringLiteral("上次来访："),
        QStringLiteral("瑜伽教练："), QStringLiteral("会籍顾问："), QStringLiteral("衣柜编号："),
        QStringLiteral("衣柜效期："), QStringLiteral("移动电话："), QStringLiteral("固定电话："),
        QStringLiteral("提示信息："),
    };
    const int valueWidth[4] = {92, 98, 96, 142};
    for (int i = 0; i < captions.size(); ++i) {
        QLabel *value = values[i];
        const bool hint = value == Label43;
        const int row = hint ? 5 : i / 4, col = hint ? 0 : (i % 4) * 2;
        grid->addWidget(new QLabel(captions[i], Panel2), row, col, Qt::AlignRight | Qt::AlignVCenter);
        if (hint) {
            grid->addWidget(value, row, 1, 1, 7);
            continue;
        }
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QToolButton *b = value == Label37 ? SpeedButton1 : value == Label39 ? SpeedButton2 : nullptr;
        value->setMinimumWidth(valueWidth[i % 4] - (b ? b->width() + 2 : 0));
        if (!b) {
            grid->addWidget(value, row, col + 1);
            continue;
        }
        auto *box = new QHBoxLayout;
        box->setSpacing(2);
        box->addWidget(value, 1);
        box->addWidget(b);
        grid->addLayout(box, row, col + 1);
    }
    for (int c = 1; c < 8; c += 2) grid->setColumnStretch(c, 1);
    auto *fields = new QVBoxLayout;
    fields->addLayout(entry);
    fields->addLayout(grid);
    fields->addStretch();

    auto *photo = new QGroupBox(QStringLiteral("（会员照片）"), Panel2);
    photo->setObjectName(QStringLiteral("GroupBox1"));
    Image1 = new QLabel(photo);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(88, 110);
    Image1->setPixmap(ui::defaultMemberPicture(Image1->size()));
    Image2 = new QLabel(photo);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedSize(88, 110);
    Image2->setScaledContents(true);
    Image2->installEventFilter(this);
    auto *photoLay = new QGridLayout(photo);
    photoLay->setContentsMargins(4, 12, 4, 4);
    photoLay->addWidget(Image1, 0, 0);
    photoLay->addWidget(Image2, 0, 0);

    auto *lay = new QHBoxLayout(Panel2);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addLayout(fields, 1);
    lay->addWidget(photo);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    N43 = PopupMenu3->addAction(QStringLiteral("选择教练"));
    N43->setObjectName(QStringLiteral("N43"));
    N44 = PopupMenu3->addAction(QStringLiteral("清除教练"));
    N44->setObjectName(QStringLiteral("N44"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N40 = PopupMenu1->addAction(QStringLiteral("衣柜续费"));
    N40->setObjectName(QStringLiteral("N40"));
    N41 = PopupMenu1->addAction(QStringLiteral("会员退柜"));
    N41->setObjectName(QStringLiteral("N41"));

    connect(Edit1, &QLineEdit::returnPressed, this, &TmainForm::Edit1Enter);
    connect(BitBtn1, &QPushButton::clicked, this, &TmainForm::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TmainForm::ClearMemberPanel);
    connect(SpeedButton1, &QToolButton::clicked, this, &TmainForm::SpeedButton1Click);
    connect(N43, &QAction::triggered, this, &TmainForm::N43Click);
    connect(N44, &QAction::triggered, this, &TmainForm::N44Click);
    for (QObject *c : std::initializer_list<QObject *>{BitBtn2, BitBtn3, SpeedButton2, N40, N41}) addHandlerControl(c);
}

void TmainForm::buildRecordTabs() {
    auto grid = [this](ui::DBGrid *&g, const QString &name, Dataset *ds, const QVector<ui::ColumnLayout> &layout) {
        g = new ui::DBGrid(this, name);
        g->setColumnLayout(layout);
        g->bind(ds);
    };
    auto button = [this](QPushButton *&b, const QString &name, const QString &caption) {
        b = ui::button(this, name, caption);
    };
    const auto hidden = [](const QString &c) { return ui::ColumnLayout{c, 0, true}; };
    TkorvtDMForm *dm = korvtDMForm;
    grid(DBGrid1, QStringLiteral("DBGrid1"), dm->ADODS_tmphydj,
         {{QStringLiteral("序号"), 46}, {QStringLiteral("登记时间"), 138}, {QStringLiteral("操作员"), 80},
          hidden(QStringLiteral("编号"))});
    grid(DBGrid2, QStringLiteral("DBGrid2"), dm->ADOQ_hyxf,
         {{QStringLiteral("消费日期"), 65}, {QStringLiteral("商品编号"), 65}, {QStringLiteral("商品名称"), 90},
          {QStringLiteral("单位"), 50}, {QStringLiteral("数量"), 50}, {QStringLiteral("折后价"), 50},
          {QStringLiteral("总金额"), 50}, {QStringLiteral("操作员"), 60}});
    grid(DBGrid3, QStringLiteral("DBGrid3"), dm->ADOQ_hyczjl,
         {{QStringLiteral("充值日期"), 120}, {QStringLiteral("充值金额"), 100}, {QStringLiteral("优惠金额"), 100},
          {QStringLiteral("充值说明"), 120}, {QStringLiteral("操作员"), 100}, {QStringLiteral("备注"), 262}});
    grid(DBGrid4, QStringLiteral("DBGrid4"), dm->ADODS_hytx,
         {{QStringLiteral("提醒类型"), 200}, {QStringLiteral("提醒时间"), 200}, {QStringLiteral("提醒内容"), 405}});
    grid(DBGrid5, QStringLiteral("DBGrid5"), dm->ADOQ_dhsp,
         {hidden(QStringLiteral("编号")), {QStringLiteral("商品编号"), 100}, {QStringLiteral("商品名称"), 140},
          {QStringLiteral("兑换日期"), 100}, {QStringLiteral("数量"), 100}, {QStringLiteral("兑换积分"), 100},
          {QStringLiteral("备注"), 262}});
    grid(DBGrid6, QStringLiteral("DBGrid6"), dm->ADOQ_sjhzjl,
         {{QStringLiteral("教练姓名"), 65}, {QStringLiteral("项目名称"), 65}, {QStringLiteral("数量"), 50},
          {QStringLiteral("有效日期"), 65}, {QStringLiteral("状态"), 50}});
    grid(DBGrid7, QStringLiteral("DBGrid7"), dm->ADOQ_xfsjjl,
         {{QStringLiteral("消费日期"), 65}, {QStringLiteral("消费数量"), 60}, {QStringLiteral("教练"), 65},
          {QStringLiteral("项目名称"), 65}, {QStringLiteral("备注"), 129}, {QStringLiteral("操作员"), 65}});
    grid(DBGrid8, QStringLiteral("DBGrid8"), dm->ADOQ_hyqjhykh,
         {hidden(QStringLiteral("编号")), {QStringLiteral("登记日期"), 120}, {QStringLiteral("开始日期"), 120},
          {QStringLiteral("结束日期"), 120}, hidden(QStringLiteral("请假天数")), {QStringLiteral("备注"), 323},
          {QStringLiteral("操作员"), 120}});

    button(BitBtn5, QStringLiteral("BitBtn5"), QStringLiteral("健身登记"));
    button(BitBtn6, QStringLiteral("BitBtn6"), QStringLiteral("增加消费"));
    button(BitBtn19, QStringLiteral("BitBtn19"), QStringLiteral("会员退货"));
    button(BitBtn7, QStringLiteral("BitBtn7"), QStringLiteral("增加交费"));
    button(BitBtn8, QStringLiteral("BitBtn8"), QStringLiteral("打印"));
    button(BitBtn13, QStringLiteral("BitBtn13"), QStringLiteral("购买私教"));
    button(BitBtn15, QStringLiteral("BitBtn15"), QStringLiteral("增加消费"));
    button(BitBtn9, QStringLiteral("BitBtn9"), QStringLiteral("增加提醒"));
    button(BitBtn10, QStringLiteral("BitBtn10"), QStringLiteral("删除提醒"));
    button(BitBtn11, QStringLiteral("BitBtn11"), QStringLiteral("增加商品"));
    button(BitBtn12, QStringLiteral("BitBtn12"), QStringLiteral("删除商品"));
    button(BitBtn16, QStringLiteral("BitBtn16"), QStringLiteral("会员请假"));
    button(BitBtn17, QStringLiteral("BitBtn17"), QStringLiteral("删除请假"));
    button(BitBtn18, QStringLiteral("BitBtn18"), QStringLiteral("会员销假"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    auto split = [](QWidget *left, QWidget *right) {
        auto *s = new QSplitter(Qt::Horizontal);
        s->addWidget(left);
        s->addWidget(right);
        s->setStretchFactor(1, 1);
        s->setChildrenCollapsible(false);
        s->setSizes({300, 510});
        return s;
    };
    PageControl1->addTab(split(singleTab(QStringLiteral("会员健身记录"), gridPage(DBGrid1, {BitBtn5})),
                               singleTab(QStringLiteral("会员商品消费记录"), gridPage(DBGrid2, {BitBtn6, BitBtn19}))),
                         QStringLiteral("会员消费记录"));
    PageControl1->addTab(gridPage(DBGrid3, {BitBtn7, BitBtn8}), QStringLiteral("会员交费管理"));
    PageControl1->addTab(split(singleTab(QStringLiteral("会员私教记录"), gridPage(DBGrid6, {BitBtn13})),
                               singleTab(QStringLiteral("会员私教消费记录"), gridPage(DBGrid7, {BitBtn15}))),
                         QStringLiteral("私教综合管理"));
    PageControl1->addTab(gridPage(DBGrid4, {BitBtn9, BitBtn10}), QStringLiteral("会员提醒记录"));
    PageControl1->addTab(gridPage(DBGrid5, {BitBtn11, BitBtn12}), QStringLiteral("兑换商品记录"));
    PageControl1->addTab(gridPage(DBGrid8, {BitBtn16, BitBtn17, BitBtn18}), QStringLiteral("会员请假管理"));

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    N42 = PopupMenu2->addAction(QStringLiteral("删除登记"));
    N42->setObjectName(QStringLiteral("N42"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu2->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(N42, &QAction::triggered, this, [] { DeleteVisit(); });
    connect(BitBtn5, &QPushButton::clicked, this, [] { CheckInButton(); });
    for (QObject *c : std::initializer_list<QObject *>{BitBtn6, BitBtn19, BitBtn7, BitBtn8, BitBtn13, BitBtn15, BitBtn9,
                                                       BitBtn10, BitBtn11, BitBtn12, BitBtn16, BitBtn17, BitBtn18,
                                                       DBGrid8})
        addHandlerControl(c);
}

void TmainForm::showClub(const QString &clubName) {
    setWindowTitle(mainCaption(clubName));
    StatusPanel2->setText(QStringLiteral(" 本软件使用单位：") + clubName);
}

void TmainForm::showOperator(const QString &name) { StatusPanel1->setText(QStringLiteral(" 操作人员：") + name); }

void TmainForm::afterLogin() { showDailyRemindersAfterLogin(); }

void TmainForm::setUnattendedMode(bool on) {
    UnattendedMode = on;
    Edit1->setToolTip(cardEntryHint(on));
}

void TmainForm::Edit1Enter() {
    const QString typed = Edit1->text().trimmed();
    if (typed.isEmpty()) return;
    const std::optional<Row> member = memberRow(korvtDMForm->mainADOC, typed);
    if (!member) {
        ui::warning(QStringLiteral("会员卡号不存在！"), this);
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    LoadMemberPanel(member->str(QStringLiteral("会员卡号")));
    if (UnattendedMode && !UnattendedCheckIn()) return;  // the card stays for another try
    Edit1->clear();
    Edit1->setFocus();
}

void TmainForm::showPhoto(const QString &path) {
    // A missing file or one that is no readable picture leaves the default picture.
    ui::showMemberPhoto(Image1, Image2, path);
}

void TmainForm::openMemberQueries(const QString &cardNumber) {
    for (Dataset *ds : {korvtDMForm->ADOQ_hyczjl, korvtDMForm->ADOQ_sjhzjl, korvtDMForm->ADOQ_xfsjjl,
                        korvtDMForm->ADOQ_hyqjhykh})
        openWithCard(ds, cardNumber);
}

void TmainForm::LoadMemberPanel(const QString &cardNumber) {
    Db &db = korvtDMForm->mainADOC;
    const ReminderDays days = readReminderDays(db);
    const QDate today = Clock::today();
    CurrentPhotoPath.clear();
    showPhoto(QString());
    const std::optional<Row> member = memberRow(db, cardNumber);
    if (!member) {  // gone since it was chosen: show nobody rather than a stale member
        ClearMemberPanel();
        return;
    }
    const MemberPanelTexts texts = ReadMemberPanel(db, *member, days, today);
    CurrentPhotoPath = texts.photoPath;
    showPhoto(CurrentPhotoPath);
    for (int n = 25; n <= 43; ++n) valueLabel(n)->setText(texts.label(n));
    const QString card = texts.label(25);
    openMemberQueries(card);

    korvtDMForm->ADODS_tmphydj->close();
    Transaction t(db);
    BuildMemberReminders(db, card, days, today);
    RebuildVisitList(db, card);
    t.commit();
    korvtDMForm->ADODS_hytx->open();
    korvtDMForm->ADODS_tmphydj->open();
    openWithCard(korvtDMForm->ADOQ_hyxf, card);
    openWithCard(korvtDMForm->ADOQ_dhsp, card);
}

void TmainForm::ClearMemberPanel() {
    Db &db = korvtDMForm->mainADOC;
    CurrentPhotoPath.clear();
    showPhoto(QString());
    Edit1->clear();
    for (QLabel *l : values) l->clear();
    openMemberQueries(DummyCardNumber);
    korvtDMForm->ADODS_tmphydj->close();
    Transaction t(db);
    db.exec(QStringLiteral("delete from [会员提醒]"));
    db.exec(QStringLiteral("delete from [临时会员登记]"));
    t.commit();
    korvtDMForm->ADODS_hytx->open();
    korvtDMForm->ADODS_tmphydj->open();
    openWithCard(korvtDMForm->ADOQ_hyxf, DummyCardNumber);
    openWithCard(korvtDMForm->ADOQ_dhsp, DummyCardNumber);
}

void TmainForm::refreshVisitList() {
    Db &db = korvtDMForm->mainADOC;
    korvtDMForm->ADODS_tmphydj->close();
    Transaction t(db);
    RebuildVisitList(db, Label25->text());
    t.commit();
    korvtDMForm->ADODS_tmphydj->open();
}

bool TmainForm::memberShown() const { return Label25 && !Label25->text().isEmpty(); }

bool TmainForm::requireMember() {
    if (memberShown()) return true;
    ui::warning(QStringLiteral("请首先选择会员！"), this);
    return false;
}

void TmainForm::BitBtn1Click() {
    if (!xzjsrForm->pick(TxzjsrForm::FrontDeskCaller)) return;
    // Only shown: no check-in, also in unattended mode.
    Edit1->setText(xzjsrForm->chosenCard());
    LoadMemberPanel(xzjsrForm->chosenCard());
    Edit1->clear();
}

void TmainForm::SpeedButton1Click() {
    if (!requireMember()) return;
    if (!Label37->text().isEmpty()) {
        PopupMenu3->popup(QCursor::pos());
        return;
    }
    N43Click();
}

void TmainForm::N43Click() {
    if (!requireMember()) return;
    xzjlForm->openFor(Label25->text());
}

void TmainForm::N44Click() {
    if (!requireMember()) return;
    SetMemberCoach(korvtDMForm->mainADOC, Label25->text(), QString());
    Label37->clear();
}

bool TmainForm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Image2 && event->type() == QEvent::MouseButtonDblClick) {
        ShowPhotoViewer(CurrentPhotoPath, this);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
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

/*
 * Builds the front desk panel and shows one member on it: card entry, value labels, photo and
 * tabbed record grids. A card number confirmed in Edit1 or picked from the member list leads to a
 * member row, which fill spreads over datasets, labels and photo inside the caller's transaction.
 * The grids are bound to datasets owned by korvtDMForm, so that object must exist before the panel
 * is built. Label25's text doubles as the record of who is shown; memberShown, the refresh methods
 * and the coach actions depend on it. Buttons, menu entries and one grid get their actions through
 * setHandler, looked up by object name.
 */
#include "frontdesk/deskpanel.h"

#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/lookups.h"
#include "frontdesk/hydj.h"
#include "frontdesk/memberpanel.h"
#include "frontdesk/photo.h"
#include "frontdesk/reminders.h"
#include "frontdesk/xzjl.h"
#include "frontdesk/xzjsr.h"
#include "ui/messages.h"
#include "ui/style.h"
#include "ui/widgets.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace yoga {

// Starts null and is not set by the constructor; creating a panel does not by itself make this
// pointer usable.
TDeskPanel *deskPanel = nullptr;

QString cardEntryHint(bool unattended) {
    return unattended ? QStringLiteral("无人值守状态，会员刷卡后自动登记！") : QStringLiteral("回车键确认会员卡号！");
}

namespace {
// A caption on the panel and its bold value label.
QLabel *panelValue(QWidget *parent, int number, bool red) {
    // The object name is built from the number, so 25 gives "Label25". The text starts empty and
    // is written by fill.
    QLabel *l = ui::label(parent, QStringLiteral("Label%1").arg(number), QString());
    l->setStyleSheet(red ? QStringLiteral("font-weight: bold; color: rgb(220, 0, 0);")
                         : QStringLiteral("font-weight: bold; color: rgb(0, 0, 200);"));
    // Lets the desk mark a value, such as a card or phone number, with the mouse and copy it.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// The fixed width of 20 counts in buildMemberPanel, which takes it off the width of the value
// standing beside the button.
QToolButton *speedButton(QWidget *parent, const QString &name) {
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("…"));
    b->setFixedSize(20, 18);
    return b;
}

// A page of the records: a row of buttons over its grid.
QWidget *gridPage(ui::DBGrid *grid, const QList<QPushButton *> &buttons) {
    // Created without a parent; the tab control that receives the page takes ownership of it.
    auto *page = new QWidget;
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(2);
    if (!buttons.isEmpty()) {
        auto *row = new QHBoxLayout;
        // The buttons were created as children of the panel. They move to the page when their row
        // joins the page's layout below.
        for (QPushButton *b : buttons) row->addWidget(b);
        row->addStretch();
        lay->addLayout(row);
    }
    // The grid too was created on the panel; from here on it is shown, laid out and destroyed with
    // its page.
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

// The dataset must have a parameter named hykh, and it must be set before open, which reads with
// it. Callers pass datasets still open from the previous card without closing them, so this relies
// on open reading again.
void openWithCard(Dataset *ds, const QString &cardNumber) {
    ds->setParam(QStringLiteral("hykh"), cardNumber);
    ds->open();
}
}  // namespace

// The two builders run first because they create Panel2 and PageControl1, which the layout takes,
// and the labels and grids that the rest of the constructor empties and opens.
TDeskPanel::TDeskPanel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DeskPanel"));
    buildMemberPanel();
    buildRecordTabs();
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(Panel2);
    lay->addWidget(PageControl1, 1);

    // Nobody shown and the grids bound to no card; nothing is written before a login.
    for (QLabel *l : values) l->clear();
    showPhoto(QString());
    openMemberQueries(DummyCardNumber);
    openWithCard(korvtDMForm->ADOQ_hyxf, DummyCardNumber);
    openWithCard(korvtDMForm->ADOQ_dhsp, DummyCardNumber);
    korvtDMForm->ADODS_hytx->open();
    korvtDMForm->ADODS_tmphydj->open();
    // The settings are read only from an open database; otherwise the mode and the entry's tool
    // tip stay as they are. A missing settings row counts as unattended mode off.
    if (korvtDMForm->mainADOC.isOpen()) {
        const std::optional<Row> settings = otherSettingsRow(korvtDMForm->mainADOC);
        setUnattendedMode(settings && settings->boolean(QStringLiteral("无人值守")));
    }
    PageControl1->setCurrentIndex(0);
    ui::setOpeningFocus(window(), Edit1);  // a card swiped after login goes into the entry
}

// Registers a control under its object name, so the name must be set before the call and be
// unique: a second control of the same name would replace the first in the map. The connection
// captures the name, not a handler, so setHandler may come later or change the handler without
// connecting again.
void TDeskPanel::addHandlerControl(QObject *control) {
    const QString name = control->objectName();
    handlerControls.insert(name, control);
    // Covers the QPushButtons and the small QToolButtons alike. A button stays disabled until
    // setHandler gives it something to do.
    if (auto *b = qobject_cast<QAbstractButton *>(control)) {
        connect(b, &QAbstractButton::clicked, this, [this, name] { runHandler(name); });
        b->setEnabled(false);
    } else if (auto *a = qobject_cast<QAction *>(control)) {
        connect(a, &QAction::triggered, this, [this, name] { runHandler(name); });
        a->setEnabled(false);
    } else if (auto *g = qobject_cast<ui::DBGrid *>(control)) {
        // A grid is not disabled while it has no handler, since it still has to show its rows; a
        // double click then simply does nothing.
        connect(g, &ui::DBGrid::recordDoubleClicked, this, [this, name] { runHandler(name); });
    }
}

// Returns false for a name that was never registered. A later call replaces the earlier handler,
// and an empty function disables the button or action again.
bool TDeskPanel::setHandler(const QString &controlName, std::function<void()> handler) {
    QObject *control = handlerControls.value(controlName);
    if (!control) return false;
    // Taken before the move below, after which the handler's content can no longer be relied on.
    const bool enabled = bool(handler);
    handlers.insert(controlName, std::move(handler));
    if (auto *b = qobject_cast<QAbstractButton *>(control)) b->setEnabled(enabled);
    if (auto *a = qobject_cast<QAction *>(control)) a->setEnabled(enabled);
    return true;
}

void TDeskPanel::runHandler(const QString &controlName) {
    // Works on a copy, so a handler may replace itself through setHandler while it is running. A
    // name without an entry yields an empty function, which is skipped.
    const std::function<void()> handler = handlers.value(controlName);
    if (handler) handler();
}

// Creates the labels and buttons first and places them afterwards, because the placing compares
// them with Label37, Label39, Label42 and Label43. Registration comes last, when each control has
// its object name.
void TDeskPanel::buildMemberPanel() {
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Edit1 = ui::edit(Panel2, QStringLiteral("Edit1"));
    Edit1->setFixedWidth(130);
    // Label numbers run from 25 to 43 and array indexes from 0 to 18, so Label37 is values[12].
    // The card number, the name and the hint are red, the others blue.
    for (int n = 25; n <= 43; ++n) values[n - 25] = panelValue(Panel2, n, n == 25 || n == 26 || n == 43);
    // The named members point to the same labels as the array: a text set through values[0] is
    // what Label25 returns.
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
    // The order must follow values, since captions[i] stands beside values[i]: captions[12], the
    // coach, belongs to Label37. Inserting a caption in the middle would shift the ones after it
    // onto wrong values.
    const QStringList captions = {
        QStringLiteral("会员卡号："), QStringLiteral("会员名称："), QStringLiteral("会员类型："),
        QStringLiteral("会员状态："), QStringLiteral("累计刷卡："), QStringLiteral("卡内余额："),
        QStringLiteral("会员积分："), QStringLiteral("剩余次数："), QStringLiteral("开卡日期："),
        QStringLiteral("到期日期："), QStringLiteral("有效时段："), QStringLiteral("上次来访："),
        QStringLiteral("瑜伽教练："), QStringLiteral("会籍顾问："), QStringLiteral("衣柜编号："),
        QStringLiteral("衣柜效期："), QStringLiteral("移动电话："), QStringLiteral("固定电话："),
        QStringLiteral("提示信息："),
    };
    // Each value column is as wide as the longest value its rows show in
    // their fixed formats (a card or mobile number of 11 digits, a name of
    // five characters), measured in the values' bold face; the fixed phone,
    // last of its row, may run on over the two empty columns beside it.
    QFont bold = Label25->font();
    // The labels get their bold face from a style sheet, which font() need not report before a
    // label is polished, so it is set on the copy.
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // The button's 20 pixels plus the spacing of 2 used in the box below, 22 in all.
    const int buttonRoom = SpeedButton1->width() + 2;
    auto widest = [&fm](std::initializer_list<QString> samples) {
        int w = 0;
        for (const QString &t : samples) w = qMax(w, fm.horizontalAdvance(t));
        return w + 2;
    };
    // Entry k serves the values whose index leaves remainder k when divided by 4. Column 0 thus
    // holds the card number (0), visit count (4), opening date (8), coach (12) and mobile phone
    // (16). A value moved to another column needs its sample moved too.
    const int valueWidth[4] = {
        widest({QStringLiteral("00000000000"), QStringLiteral("99999次"), QStringLiteral("0000-00-00"),
                QStringLiteral("欧阳教练")}),
        widest({QStringLiteral("欧阳娜娜"), QStringLiteral("99999.99元"), QStringLiteral("0000-00-00"),
                QStringLiteral("欧阳顾问")}),
        widest({QStringLiteral("早课月次卡"), QStringLiteral("99999分"), QStringLiteral("00:00 至 00:00"),
                QStringLiteral("一二三四五六七")}),
        widest({QStringLiteral("可用"), QStringLiteral("99999次"), QStringLiteral("0000-00-00 00:00:00")}),
    };
    for (int i = 0; i < captions.size(); ++i) {
        QLabel *value = values[i];
        const bool hint = value == Label43;
        // A pair takes two of the eight grid columns. Index 12 gives row 3, caption in column 0
        // and value in column 1; index 17 gives row 4, columns 2 and 3. The hint, index 18, would
        // fall into row 4 but is put alone in row 5.
        const int row = hint ? 5 : i / 4, col = hint ? 0 : (i % 4) * 2;
        grid->addWidget(new QLabel(captions[i], Panel2), row, col, Qt::AlignRight | Qt::AlignVCenter);
        if (hint || value == Label42) {
            // With the Ignored policy the text's width does not count in the layout. The hint
            // keeps its normal policy, as it wraps instead.
            if (!hint) value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            // Spans from the value's column to the last one: the fixed phone has col 2 and takes 5
            // columns, 3 to 7; the hint has col 0 and takes 7.
            grid->addWidget(value, row, col + 1, 1, 7 - col);
            continue;
        }
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QToolButton *b = value == Label37 ? SpeedButton1 : value == Label39 ? SpeedButton2 : nullptr;
        // A value with a button gives up the button's room, so that both together are as wide as
        // the other values of the column.
        value->setMinimumWidth(valueWidth[i % 4] - (b ? buttonRoom : 0));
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
    // Only the value columns 1, 3, 5 and 7 share extra width; the caption columns keep to their
    // texts.
    for (int c = 1; c < 8; c += 2) grid->setColumnStretch(c, 1);
    auto *fields = new QVBoxLayout;
    fields->addLayout(entry);
    fields->addLayout(grid);
    fields->addStretch();

    auto *photo = new QGroupBox(QStringLiteral("（会员照片）"), Panel2);
    photo->setObjectName(QStringLiteral("GroupBox1"));
    // Some styles draw a frame's title bold in a room measured for the plain
    // face; a bold face measures what is drawn.
    QFont titleFont = photo->font();
    titleFont.setBold(true);
    photo->setFont(titleFont);
    photo->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(photo->title()) + 24);
    Image1 = new QLabel(photo);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(88, 110);
    Image1->setPixmap(ui::defaultMemberPicture(Image1->size()));
    Image2 = new QLabel(photo);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedSize(88, 110);
    // The picture is stretched to the fixed 88 by 110 pixels, whatever its own proportions.
    Image2->setScaledContents(true);
    // QLabel has no double-click signal, so eventFilter catches the event to open the photo
    // viewer.
    Image2->installEventFilter(this);
    auto *photoLay = new QGridLayout(photo);
    photoLay->setContentsMargins(4, 12, 4, 4);
    // Both labels share one cell. Image2, created later, lies on top, so the default picture in
    // Image1 is seen when Image2 shows nothing.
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

    connect(Edit1, &QLineEdit::returnPressed, this, &TDeskPanel::Edit1Enter);
    // These stay disabled until setHandler is called with their names, for example "BitBtn1" or
    // "N43".
    for (QObject *c : std::initializer_list<QObject *>{BitBtn1, BitBtn2, BitBtn3, BitBtn4, SpeedButton1, SpeedButton2,
                                                       N40, N41, N43, N44})
        addHandlerControl(c);
}

// Creates the grids and buttons on the panel, then hands them to their pages through gridPage.
// Both must exist before the tabs are put together, as the pages take the pointers by value.
void TDeskPanel::buildRecordTabs() {
    auto grid = [this](ui::DBGrid *&g, const QString &name, Dataset *ds, const QVector<ui::ColumnLayout> &layout) {
        g = new ui::DBGrid(this, name);
        g->setColumnLayout(layout);
        g->bind(ds);
    };
    auto button = [this](QPushButton *&b, const QString &name, const QString &caption) {
        b = ui::button(this, name, caption);
    };
    // For columns the row carries but the desk need not see, such as 编号: width 0 and the third
    // field true.
    const auto hidden = [](const QString &c) { return ui::ColumnLayout{c, 0, true}; };
    TkorvtDMForm *dm = korvtDMForm;
    // Bound to the work table that RebuildVisitList fills, not to a query by card. Its dataset has
    // to be opened again after each rebuild to show the new list.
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
        // Extra width goes to the right half, which holds the wider grid. With collapsing off,
        // neither half can be dragged out of sight.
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
    // The position arrives in the coordinates of the grid's viewport, not of the grid, so it has
    // to be mapped from the viewport to place the menu at the pointer.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu2->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    // DBGrid8, the leave records, is the only grid registered here, so it alone can be given a
    // double-click handler.
    for (QObject *c : std::initializer_list<QObject *>{N42, BitBtn5, BitBtn6, BitBtn19, BitBtn7, BitBtn8, BitBtn13, BitBtn15, BitBtn9,
                                                       BitBtn10, BitBtn11, BitBtn12, BitBtn16, BitBtn17, BitBtn18,
                                                       DBGrid8})
        addHandlerControl(c);
}

// Changes only the flag and the tool tip. Edit1Enter reads the flag at the next confirmed card, so
// a member already shown is not checked in by switching the mode.
void TDeskPanel::setUnattendedMode(bool on) {
    UnattendedMode = on;
    Edit1->setToolTip(cardEntryHint(on));
}

// Shows the member of the typed card and, in unattended mode, goes on to the check-in. An empty or
// blank entry is ignored and leaves the shown member in place.
void TDeskPanel::Edit1Enter() {
    const QString typed = Edit1->text().trimmed();
    if (typed.isEmpty()) return;
    {
        Db &db = korvtDMForm->mainADOC;
        Transaction read(db);  // the lookup and the panel from one reading of the file
        const std::optional<Row> member = memberRow(db, typed);
        if (member) fill(*member);
        // Ends the reading before the warning below, so that no transaction stays open while the
        // message waits for an answer. For an unknown card fill has not run, and the panel still
        // shows the previous member.
        read.commit();
        if (!member) {
            ui::warning(QStringLiteral("会员卡号不存在！"), this);
            Edit1->clear();
            Edit1->setFocus();
            return;
        }
    }
    // Runs after the block above, when the read transaction is over and the panel already shows
    // the member. In attended mode the check-in is not called, and the entry is just emptied for
    // the next card.
    if (UnattendedMode && !UnattendedCheckIn()) {
        // The card stays for another look, selected, so that the next swipe replaces it.
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    Edit1->clear();
    Edit1->setFocus();
}

void TDeskPanel::showPhoto(const QString &path) {
    // A missing file or one that is no readable picture leaves the default picture.
    ui::showMemberPhoto(Image1, Image2, path);
}

// Opens only the four queries listed; callers open ADOQ_hyxf and ADOQ_dhsp themselves. fill needs
// this call early, because it later takes the leave rows from ADOQ_hyqjhykh.
void TDeskPanel::openMemberQueries(const QString &cardNumber) {
    for (Dataset *ds : {korvtDMForm->ADOQ_hyczjl, korvtDMForm->ADOQ_sjhzjl, korvtDMForm->ADOQ_xfsjjl,
                        korvtDMForm->ADOQ_hyqjhykh})
        openWithCard(ds, cardNumber);
}

// Shows a card without any check-in, whatever the mode. Unlike Edit1Enter, which keeps the
// previous member when the card is unknown, it empties the panel.
void TDeskPanel::LoadMemberPanel(const QString &cardNumber) {
    Db &db = korvtDMForm->mainADOC;
    Transaction read(db);
    const std::optional<Row> member = memberRow(db, cardNumber);
    if (member) fill(*member);
    read.commit();
    if (!member) ClearMemberPanel();  // gone since it was chosen: show nobody rather than a stale member
}

// The panel, its hint and its grids come from reads only; the two work tables
// it fills are the connection's own, so nothing here waits on the disk.
// Runs in the caller's read transaction.
void TDeskPanel::fill(const Row &member) {
    Db &db = korvtDMForm->mainADOC;
    // The reminder days and the date are read once and passed on, so the reminder list and the
    // label texts agree even if midnight passes meanwhile.
    const ReminderDays days = readReminderDays(db);
    const QDate today = Clock::today();
    // Taken from the stored row rather than from what was typed, so the queries all use the number
    // as the database holds it.
    const QString card = member.str(QStringLiteral("会员卡号"));
    openMemberQueries(card);
    Dataset *visits = korvtDMForm->ADODS_tmphydj;
    // Closed while its table is refilled and opened afterwards, so that the grid does not go on
    // showing the previous member's visits.
    visits->close();
    RebuildVisitList(db, card);
    visits->open();
    BuildMemberReminders(db, member, card, days, today);
    korvtDMForm->ADODS_hytx->open();
    openWithCard(korvtDMForm->ADOQ_hyxf, card);
    openWithCard(korvtDMForm->ADOQ_dhsp, card);

    PanelRows rows;
    const Dataset *leaves = korvtDMForm->ADOQ_hyqjhykh;
    // Reuses the leave rows that openMemberQueries has just loaded instead of querying them again.
    for (int i = 0; i < leaves->rowCount(); ++i) rows.leaves.append(leaves->row(i));
    // Takes the first row as the latest visit, so RebuildVisitList must keep the newest on top.
    // Without visits the field keeps its initial value.
    if (!visits->empty()) rows.lastVisit = visits->row(0).str(QStringLiteral("登记时间"));
    const MemberPanelTexts texts = ReadMemberPanel(db, member, rows, days, today);
    // Kept after the picture is shown, because a double click on the photo passes this path to the
    // viewer.
    CurrentPhotoPath = texts.photoPath;
    showPhoto(CurrentPhotoPath);
    // label() takes the label's number, not the array index. Writing Label25 is what makes
    // memberShown true, and from then on the refresh methods work for this card.
    for (int n = 25; n <= 43; ++n) values[n - 25]->setText(texts.label(n));
}

// Brings the panel back to the state of nobody shown: clearing the labels empties Label25, so
// requireMember refuses until another member is loaded. The visit dataset is closed before
// ClearMemberLists empties the work tables and both lists are opened again after it.
void TDeskPanel::ClearMemberPanel() {
    Db &db = korvtDMForm->mainADOC;
    CurrentPhotoPath.clear();
    showPhoto(QString());
    Edit1->clear();
    for (QLabel *l : values) l->clear();
    openMemberQueries(DummyCardNumber);
    korvtDMForm->ADODS_tmphydj->close();
    ClearMemberLists(db);
    korvtDMForm->ADODS_hytx->open();
    korvtDMForm->ADODS_tmphydj->open();
    openWithCard(korvtDMForm->ADOQ_hyxf, DummyCardNumber);
    openWithCard(korvtDMForm->ADOQ_dhsp, DummyCardNumber);
}

void TDeskPanel::refreshVisitList() {
    Db &db = korvtDMForm->mainADOC;
    korvtDMForm->ADODS_tmphydj->close();
    // The rebuild and the reopening share one transaction, so the grid reads the list just as it
    // was rebuilt.
    Transaction t(db);
    RebuildVisitList(db, Label25->text());
    korvtDMForm->ADODS_tmphydj->open();
    t.commit();
}

ui::DBGrid *TDeskPanel::grid(MemberGrid g) const {
    switch (g) {
    case MemberGrid::Visits: return DBGrid1;
    case MemberGrid::Consumption: return DBGrid2;
    case MemberGrid::Payments: return DBGrid3;
    case MemberGrid::Reminders: return DBGrid4;
    case MemberGrid::Exchanges: return DBGrid5;
    case MemberGrid::CoachingPackages: return DBGrid6;
    case MemberGrid::Lessons: return DBGrid7;
    case MemberGrid::Leaves: return DBGrid8;
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets a
    // compiler warn when a new MemberGrid value is not handled.
    return nullptr;
}

// Refreshes one grid and none of the labels: after a payment, for instance, the balance on the
// panel changes only when the member is loaded again. Visits and reminders come from work tables
// and must be rebuilt first; the other grids just run their query again. With nobody shown the
// dummy card is used.
void TDeskPanel::refreshGrid(MemberGrid g) {
    const QString card = memberShown() ? Label25->text() : DummyCardNumber;
    switch (g) {
    case MemberGrid::Visits: refreshVisitList(); return;
    case MemberGrid::Reminders: {
        Db &db = korvtDMForm->mainADOC;
        Transaction t(db);
        BuildMemberReminders(db, card, readReminderDays(db), Clock::today());
        korvtDMForm->ADODS_hytx->open();
        t.commit();
        return;
    }
    default: openWithCard(grid(g)->dataset(), card); return;
    }
}

// The null test covers a call made before the label exists.
bool TDeskPanel::memberShown() const { return Label25 && !Label25->text().isEmpty(); }

// Guard for actions that need a member: warns and returns false when nobody is shown, and the
// caller must then stop.
bool TDeskPanel::requireMember() {
    if (memberShown()) return true;
    ui::warning(QStringLiteral("请首先选择会员！"), this);
    return false;
}

void TDeskPanel::BitBtn1Click() {
    // A cancelled choice leaves the panel and the entry untouched.
    if (!xzjsrForm->pick(TxzjsrForm::FrontDeskCaller)) return;
    // Only shown: no check-in, also in unattended mode.
    Edit1->setText(xzjsrForm->chosenCard());
    // Setting the entry's text emits no returnPressed, so Edit1Enter does not run and the card
    // goes only through this call.
    LoadMemberPanel(xzjsrForm->chosenCard());
    Edit1->clear();
}

// With a coach assigned, the menu offers choosing another or clearing. Without one there is
// nothing to clear, so the choice opens directly.
void TDeskPanel::SpeedButton1Click() {
    if (!requireMember()) return;
    if (!Label37->text().isEmpty()) {
        PopupMenu3->popup(QCursor::pos());
        return;
    }
    N43Click();
}

// Also a menu action of its own, so it checks for a member itself instead of counting on
// SpeedButton1Click.
void TDeskPanel::N43Click() {
    if (!requireMember()) return;
    xzjlForm->openFor(Label25->text());
}

void TDeskPanel::N44Click() {
    if (!requireMember()) return;
    // An empty name stands for no coach. Only Label37 is cleared afterwards, without reloading the
    // panel; SpeedButton1Click then goes straight to the choice.
    SetMemberCoach(korvtDMForm->mainADOC, Label25->text(), QString());
    Label37->clear();
}

// Returning true ends the handling of the double click here; other events, and those of other
// objects, go on to the base class.
bool TDeskPanel::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Image2 && event->type() == QEvent::MouseButtonDblClick) {
        ShowPhotoViewer(CurrentPhotoPath, this);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}


}  // namespace yoga

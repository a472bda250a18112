/*
 * Runs the basket window in which a member buys or returns goods; the direction given to the
 * constructor selects the captions, the right, the ways of payment and the bill. Opening checks
 * the right, the member and the password, then fill() empties the basket kept in the database.
 * Each change to a line goes to the database first, and showBasket then reloads the grid and the
 * total. Checkout plans the payment, asks for money where needed, stores the result and updates
 * the front desk. The lists are datasets of korvtDMForm, so every way out has to close them.
 */
#include "sales/basketwindow.h"

#include "access/guard.h"
#include "access/session.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "frontdesk/frontdesk.h"
#include "goods/basket.h"
#include "members/srmm.h"
#include "sales/jzdreport.h"
#include "sales/lhjz.h"
#include "sales/xgxf.h"
#include "sales/xjjz.h"
#include "sms/autosms.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace yoga {

namespace {
Db &db() { return korvtDMForm->mainADOC; }
bool sale(SaleDirection d) { return d == SaleDirection::Sale; }

QLabel *value(QWidget *parent, const QString &name) {
    QLabel *l = ui::label(parent, name, QString());
    l->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    return l;
}

QToolButton *speedButton(QWidget *parent, const QString &name, const QString &caption) {
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    return b;
}

ui::DBGrid *grid(QWidget *parent, const QString &name, Dataset *ds, const QVector<ui::ColumnLayout> &layout) {
    auto *g = new ui::DBGrid(parent, name);
    g->setColumnLayout(layout);
    g->bind(ds);
    return g;
}

// The user does not see such a column, but its value can still be read from the row, as
// BitBtn6Click does with 人工服务.
ui::ColumnLayout hidden(const QString &column) { return {column, 0, true}; }

// Column names come in as narrow literals and are decoded as UTF-8, so the source has to be
// compiled with that encoding for the names to match.
QString columnText(const Row &r, const char *column) { return r.str(QString::fromUtf8(column)); }
}  // namespace

TBasketForm::TBasketForm(SaleDirection direction, QWidget *parent) : QDialog(parent), way(direction) {
    setWindowTitle(sale(way) ? QStringLiteral("会员消费") : QStringLiteral("会员退货"));
    setModal(true);
    TkorvtDMForm *dm = korvtDMForm;

    auto *member = new QGroupBox(QStringLiteral("会员信息"), this);
    auto *memberGrid = new QGridLayout(member);
    // Pointers to the label members let one loop create them in caption order, so both arrays must
    // stay in step.
    QLabel **values[] = {&Label13, &Label14, &Label15, &Label16, &Label17, &Label18};
    const char *captions[] = {"会员卡号：", "会员姓名：", "会员类型：", "会员折扣：", "卡内余额：", "累计消费："};
    for (int i = 0; i < 6; ++i) {
        *values[i] = value(member, QStringLiteral("Label%1").arg(13 + i));
        // Three caption and value pairs fit in a row. For i = 4, the balance, the caption goes to
        // row 1, column 2 and the value to column 3.
        memberGrid->addWidget(new QLabel(QString::fromUtf8(captions[i]), member), i / 3, (i % 3) * 2,
                              Qt::AlignRight | Qt::AlignVCenter);
        memberGrid->addWidget(*values[i], i / 3, (i % 3) * 2 + 1);
    }

    auto *goods = new QGroupBox(QStringLiteral("添加商品信息"), this);
    Edit1 = ui::edit(goods, QStringLiteral("Edit1"));
    BitBtn1 = ui::button(goods, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    BitBtn2 = ui::button(goods, QStringLiteral("BitBtn2"), QStringLiteral("修改"));
    BitBtn3 = ui::button(goods, QStringLiteral("BitBtn3"), QStringLiteral("删除"));
    DBGrid1 = grid(goods, QStringLiteral("DBGrid1"), dm->ADODS_tmphyxf,
                   {hidden(QStringLiteral("序号")), {QStringLiteral("商品编号"), 70}, {QStringLiteral("商品名称"), 90},
                    {QStringLiteral("单位"), 50}, {QStringLiteral("单价"), 50}, {QStringLiteral("数量"), 50},
                    {QStringLiteral("折扣率"), 50}, {QStringLiteral("总金额"), 62}, {QStringLiteral("服务员工"), 62},
                    hidden(QStringLiteral("人工服务"))});

    // the goods panel and the staff panel lie over the basket while they are shown
    Panel2 = new QWidget(goods);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The panel lies on top of DBGrid1, and without a filled background the basket would show
    // through it.
    Panel2->setAutoFillBackground(true);
    DBGrid2 = grid(Panel2, QStringLiteral("DBGrid2"), dm->ADODS_xssp,
                   {{QStringLiteral("商品编号"), 70}, {QStringLiteral("商品名称"), 90}, {QStringLiteral("单位"), 50},
                    {QStringLiteral("单价"), 50}, {QStringLiteral("库存量"), 50}, hidden(QStringLiteral("人工服务"))});
    Edit3 = ui::edit(Panel2, QStringLiteral("Edit3"));
    // This limits the characters and the length, not the form: "1-2" passes too. The text goes
    // unchanged to addSaleLine, whose refusal BitBtn6Click shows.
    Edit3->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.]{0,20}")), Edit3));
    BitBtn6 = ui::button(Panel2, QStringLiteral("BitBtn6"), QStringLiteral("确定"));
    BitBtn7 = ui::button(Panel2, QStringLiteral("BitBtn7"), QStringLiteral("取消"));
    auto *panelLay = new QVBoxLayout(Panel2);
    panelLay->setContentsMargins(0, 0, 0, 0);
    panelLay->addWidget(DBGrid2);
    auto *quantityRow = new QHBoxLayout;
    quantityRow->addWidget(new QLabel(QStringLiteral("消费数量："), Panel2));
    quantityRow->addWidget(Edit3);
    quantityRow->addWidget(BitBtn6);
    quantityRow->addWidget(BitBtn7);
    panelLay->addLayout(quantityRow);

    GroupBox4 = ui::overlayPanel(goods, QStringLiteral("GroupBox4"), QStringLiteral("选择服务员工"));
    Label23 = value(GroupBox4, QStringLiteral("Label23"));
    Label24 = value(GroupBox4, QStringLiteral("Label24"));
    DBGrid3 = grid(GroupBox4, QStringLiteral("DBGrid3"), dm->ADODS_fwyg,
                   {hidden(QStringLiteral("编号")), {QStringLiteral("员工姓名"), 92}, {QStringLiteral("员工职务"), 92}});
    SpeedButton1 = speedButton(GroupBox4, QStringLiteral("SpeedButton1"), QStringLiteral("选中"));
    SpeedButton2 = speedButton(GroupBox4, QStringLiteral("SpeedButton2"), QStringLiteral("取消"));
    auto *staffLay = new QVBoxLayout(GroupBox4);
    auto *serviceRow = new QHBoxLayout;
    serviceRow->addWidget(new QLabel(QStringLiteral("服务项目："), GroupBox4));
    serviceRow->addWidget(Label23);
    serviceRow->addWidget(Label24);
    serviceRow->addStretch();
    staffLay->addLayout(serviceRow);
    staffLay->addWidget(DBGrid3);
    staffLay->addLayout(ui::buttonRow({SpeedButton1, SpeedButton2}));

    auto *goodsLay = new QGridLayout(goods);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("输入商品编号或名称："), goods));
    searchRow->addWidget(Edit1, 1);
    searchRow->addWidget(BitBtn1);
    searchRow->addWidget(BitBtn2);
    searchRow->addWidget(BitBtn3);
    goodsLay->addLayout(searchRow, 0, 0);
    goodsLay->addWidget(DBGrid1, 1, 0);
    // Both panels share the grid cell of DBGrid1. Which one the user sees depends on show(),
    // hide() and raise(), not on the layout.
    goodsLay->addWidget(Panel2, 1, 0);
    goodsLay->addWidget(GroupBox4, 1, 0, Qt::AlignCenter);

    auto *payment = new QGroupBox(QStringLiteral("会员消费情况"), this);
    CurrencyEdit1 = ui::edit(payment, QStringLiteral("CurrencyEdit1"));
    CurrencyEdit2 = ui::edit(payment, QStringLiteral("CurrencyEdit2"));
    for (QLineEdit *e : {CurrencyEdit1, CurrencyEdit2}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    Label19 = ui::label(payment, QStringLiteral("Label19"), QString());
    Label19->setStyleSheet(QStringLiteral("color: red;"));
    RadioButton1 = new QRadioButton(QStringLiteral("储值卡结帐"), payment);
    RadioButton2 = new QRadioButton(QStringLiteral("现金结帐"), payment);
    RadioButton3 = new QRadioButton(QStringLiteral("信用卡结帐"), payment);
    RadioButton4 = new QRadioButton(QStringLiteral("联合结帐"), payment);
    // The group ids run from 0 to 3 in button order, and payKind() translates them back, so a new
    // button needs a matching case there.
    payKinds = new QButtonGroup(this);
    int id = 0;
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        r->setObjectName(QStringLiteral("RadioButton%1").arg(id + 1));
        payKinds->addButton(r, id++);
    }
    Edit2 = ui::edit(payment, QStringLiteral("Edit2"));
    BitBtn4 = ui::button(payment, QStringLiteral("BitBtn4"), sale(way) ? QStringLiteral("收费确定") : QStringLiteral("退费确定"));
    BitBtn5 = ui::button(payment, QStringLiteral("BitBtn5"), QStringLiteral("关闭返回"));
    auto *payLay = new QGridLayout(payment);
    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(QStringLiteral("金额合计："), payment));
    totalRow->addWidget(CurrencyEdit1);
    totalRow->addWidget(new QLabel(QStringLiteral("元"), payment));
    totalRow->addSpacing(12);
    totalRow->addWidget(new QLabel(QStringLiteral("消费"), payment));
    totalRow->addWidget(CurrencyEdit2);
    totalRow->addWidget(new QLabel(QStringLiteral("元积一分"), payment));
    totalRow->addSpacing(12);
    totalRow->addWidget(Label19);
    totalRow->addStretch();
    payLay->addLayout(totalRow, 0, 0, 1, 2);
    auto *kindsRow = new QHBoxLayout;
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) kindsRow->addWidget(r);
    kindsRow->addStretch();
    payLay->addLayout(kindsRow, 1, 0, 1, 2);
    auto *remarkRow = new QHBoxLayout;
    remarkRow->addWidget(new QLabel(QStringLiteral("备    注："), payment));
    remarkRow->addWidget(Edit2, 1);
    remarkRow->addWidget(BitBtn4);
    remarkRow->addWidget(BitBtn5);
    payLay->addLayout(remarkRow, 2, 0, 1, 2);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(member);
    lay->addWidget(goods, 1);
    lay->addWidget(payment);
    resize(640, 560);

    connect(BitBtn1, &QPushButton::clicked, this, &TBasketForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TBasketForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TBasketForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TBasketForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TBasketForm::reject);
    connect(BitBtn6, &QPushButton::clicked, this, &TBasketForm::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TBasketForm::BitBtn7Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TBasketForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TBasketForm::SpeedButton2Click);
    connect(DBGrid1, &ui::DBGrid::recordDoubleClicked, this, &TBasketForm::BitBtn2Click);
    connect(DBGrid2, &ui::DBGrid::recordDoubleClicked, this, &TBasketForm::BitBtn6Click);
    connect(DBGrid3, &ui::DBGrid::recordDoubleClicked, this, &TBasketForm::SpeedButton1Click);
    ui::enterMovesFocus(this);
    ui::setOpeningFocus(this, Edit1);
    // Qt shows child widgets together with their parent unless they were hidden explicitly, so
    // both panels are hidden before the window first opens.
    Panel2->hide();
    GroupBox4->hide();
}

// ---- opening ----

bool TBasketForm::prepareFromFrontDesk() {
    FrontDesk &desk = frontDesk();
    // The checks run from the right to the shown member, the stored record and the password. Since
    // fill() comes last, a refusal at any step leaves the stored basket untouched.
    if (!CheckPermission(sale(way) ? QStringLiteral("增加消费") : QStringLiteral("会员退货"), desk.window())) return false;
    if (!desk.requireMember()) return false;
    // The member is read from the database again, so balance and discount do not depend on the
    // text shown on the front desk.
    const SaleMember m = readSaleMember(db(), desk.shownCard());
    if (!m.found) {
        ui::warning(kNoSuchCard, desk.window());
        return false;
    }
    if (!ShownMemberPasswordGiven()) return false;
    fill(m);
    return true;
}

void TBasketForm::openFromFrontDesk() {
    if (prepareFromFrontDesk()) exec();
}

void TBasketForm::fill(const SaleMember &m) {
    Label13->setText(m.card);
    Label14->setText(m.name);
    Label15->setText(m.type);
    // Kept as a number for the whole visit, because every line added later is passed this
    // discount.
    Discount = m.discount;
    Label16->setText(moneyText(Discount));
    Label17->setText(moneyLabel(m.balance));
    Label18->setText(plainNumber(m.total) + QStringLiteral("元"));
    Edit1->clear();
    Edit2->clear();
    // Has to be set before showBasket() below, which works out the points preview from it.
    Rate = pointsRate(db());
    CurrencyEdit2->setText(moneyText(Rate));

    // a sale pays by card only from a balance above zero; a return refunds to any card
    const bool card = !sale(way) || roundMoney(m.balance) > 0;
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while all four are cleared.
    payKinds->setExclusive(false);
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) r->setChecked(false);
    payKinds->setExclusive(true);
    RadioButton1->setEnabled(card);
    (card ? RadioButton1 : RadioButton2)->setChecked(true);
    // A return offers card and cash only. Cash is not disabled in either direction, so one choice
    // is left even when the card is not allowed.
    RadioButton3->setEnabled(sale(way));
    RadioButton4->setEnabled(sale(way));

    // Both directions use the same stored basket, and closing the window does not empty it, so
    // lines of an abandoned visit are removed here before the grid is loaded.
    clearBasket(db(), Basket::Sale);
    // -1 means that no line is waiting for an employee; BitBtn6Click sets the real position before
    // it opens the staff panel.
    addedLine = -1;
    closeStaffPanel();
    closeGoodsList();
    showBasket(0);
}

// ---- the basket ----

void TBasketForm::showTotal() {
    // The total comes from the stored basket rather than from the grid, so a change must reach the
    // database before this runs.
    const double total = basketTotal(db());
    CurrencyEdit1->setText(moneyText(total));
    Label19->setText(pointsPreview(way, ConsumptionPoints(total, Rate)));
}

// Reloads the basket and puts the cursor on the given line. A position outside the rows, such as
// -1 after the last line was deleted, selects nothing but still refreshes the total.
void TBasketForm::showBasket(int position) {
    korvtDMForm->ADODS_tmphyxf->open();
    if (position >= 0 && position < korvtDMForm->ADODS_tmphyxf->rowCount()) DBGrid1->selectRecord(position);
    showTotal();
}

void TBasketForm::basketChanged(int position) { showBasket(position); }

int TBasketForm::currentLine() const {
    const int i = DBGrid1->currentRecordIndex();
    return i < 0 ? 0 : i;
}

// isHidden() reports the panel's own state, whereas isVisible() would also be false whenever the
// window itself is not on screen.
bool TBasketForm::staffPanelOpen() const { return !GroupBox4->isHidden(); }

void TBasketForm::BitBtn1Click() {
    if (!Panel2->isHidden() || staffPanelOpen()) return;
    Dataset *list = korvtDMForm->ADODS_xssp;
    // The filter of an earlier search is dropped first, so an empty search text lists all goods.
    // Otherwise the text may occur in the code or in the name.
    list->clearFilter();
    const QString text = Edit1->text().trimmed();
    if (!text.isEmpty())
        list->setFilter(Condition::anyOf(
            {Condition::contains(QStringLiteral("商品编号"), text), Condition::contains(QStringLiteral("商品名称"), text)}));
    list->open();
    Edit3->setText(QStringLiteral("1.00"));
    Panel2->show();
    Panel2->raise();
    DBGrid2->setFocus();
}

// fill() and closeLists() call this even when the list was not opened, so it has to work on a
// closed dataset and a hidden panel.
void TBasketForm::closeGoodsList() {
    korvtDMForm->ADODS_xssp->clearFilter();
    korvtDMForm->ADODS_xssp->close();
    hidePanel(Panel2);
}

// A panel closed while it held the focus leaves it on the basket, never on
// whatever control happens to follow the panel.
void TBasketForm::hidePanel(QWidget *panel) {
    // The focus is tested before hiding, because Qt moves it away from a widget that gets hidden.
    const bool held = panel->isAncestorOf(focusWidget());
    panel->hide();
    if (held) DBGrid1->setFocus();
}

void TBasketForm::BitBtn7Click() { closeGoodsList(); }

void TBasketForm::BitBtn6Click() {
    Dataset *list = korvtDMForm->ADODS_xssp;
    // A double click on the grid arrives here as well as the button, so the state is checked again
    // instead of relying on what is enabled.
    if (!list->isOpen() || list->empty() || staffPanelOpen()) return;
    const Row *r = DBGrid2->currentRecord();
    // With no record selected the first row is taken; the test for an empty list above guarantees
    // that there is one.
    if (!r) r = &list->row(0);
    GoodsChoice g;
    g.code = columnText(*r, "商品编号");
    g.name = columnText(*r, "商品名称");
    g.unit = columnText(*r, "单位");
    g.price = r->real(QStringLiteral("单价"));
    g.service = r->boolean(QStringLiteral("人工服务"));
    // An empty quantity becomes 0 in the field itself, so the user sees the value that addSaleLine
    // is given.
    if (Edit3->text().trimmed().isEmpty()) Edit3->setText(QStringLiteral("0"));
    const AddedLine added = addSaleLine(db(), g, Edit3->text(), Discount);
    // After a refusal the goods panel stays open with the chosen row, and the quantity can be
    // corrected.
    if (ui::refuse(added.refusal, this)) return;
    // From here on r must not be used, since it points to a record of the list being closed; g
    // holds the values that were needed.
    closeGoodsList();
    showBasket(added.position);
    if (added.service) {
        addedLine = added.position;
        // The row is copied, because the result of basketLines is a temporary that ends with this
        // statement.
        const Row line = basketLines(db(), Basket::Sale).rows.at(added.position);
        openStaffPanel(columnText(line, "商品编号"), columnText(line, "商品名称"));
    }
}

void TBasketForm::openStaffPanel(const QString &code, const QString &name) {
    Label23->setText(code);
    Label24->setText(name);
    korvtDMForm->ADODS_fwyg->open();
    // the line just added waits for its employee: nothing else changes the basket meanwhile
    for (QWidget *w : {static_cast<QWidget *>(BitBtn1), static_cast<QWidget *>(BitBtn2),
                       static_cast<QWidget *>(BitBtn3), static_cast<QWidget *>(BitBtn4), static_cast<QWidget *>(DBGrid1)})
        w->setEnabled(false);
    // BitBtn5 is not among the disabled controls, so the window can still be closed; reject() then
    // closes this panel and enables the others again.
    GroupBox4->show();
    GroupBox4->raise();
    DBGrid3->setFocus();
}

void TBasketForm::closeStaffPanel() {
    korvtDMForm->ADODS_fwyg->close();
    // The controls are enabled before hidePanel() runs, because it may pass the focus to DBGrid1
    // and a disabled widget cannot take it.
    for (QWidget *w : {static_cast<QWidget *>(BitBtn1), static_cast<QWidget *>(BitBtn2),
                       static_cast<QWidget *>(BitBtn3), static_cast<QWidget *>(BitBtn4), static_cast<QWidget *>(DBGrid1)})
        w->setEnabled(true);
    hidePanel(GroupBox4);
}

void TBasketForm::SpeedButton1Click() {
    Dataset *staff = korvtDMForm->ADODS_fwyg;
    if (!staff->isOpen() || staff->empty()) return;
    const Row *r = DBGrid3->currentRecord();
    if (!r) r = &staff->row(0);
    // Written before the panel closes, since r belongs to the staff list that closeStaffPanel()
    // closes. addedLine is the position BitBtn6Click stored for the line.
    setServingEmployee(db(), addedLine, columnText(*r, "员工姓名"));
    closeStaffPanel();
    showBasket(addedLine);
}

// Cancelling leaves the added line in the basket; just the choice of an employee is skipped.
void TBasketForm::SpeedButton2Click() { closeStaffPanel(); }

void TBasketForm::BitBtn2Click() {
    if (staffPanelOpen() || basketSize(db(), Basket::Sale) == 0) return;
    xgxfForm->editLine(sale(way) ? TxgxfForm::SaleWindow : TxgxfForm::ReturnWindow, currentLine());
}

void TBasketForm::BitBtn3Click() {
    if (staffPanelOpen() || basketSize(db(), Basket::Sale) == 0) return;
    const int line = currentLine();
    deleteSaleLine(db(), line);
    showBasket(std::min(line, basketSize(db(), Basket::Sale) - 1));
}

// ---- checkout ----

PayKind TBasketForm::payKind() const {
    switch (payKinds->checkedId()) {
    case 0: return PayKind::Card;
    case 2: return PayKind::CreditCard;
    case 3: return PayKind::Combined;
    // Covers id 1, the cash button, and also -1, which the group returns when no button is
    // checked.
    default: return PayKind::Cash;
    }
}

void TBasketForm::BitBtn4Click() {
    if (staffPanelOpen()) return;
    Db &d = db();
    if (basketSize(d, Basket::Sale) == 0) {
        ui::refuse(Refusal::warning(QStringLiteral("请选择要消费的商品！"), QStringLiteral("Edit1")), this);
        return;
    }
    if (!ui::confirm(QStringLiteral("确定要结帐吗？"), this)) return;
    CheckoutInput in;
    in.direction = way;
    in.card = Label13->text();
    in.kind = payKind();
    in.remark = Edit2->text();
    in.operatorName = OperatorName();
    CheckoutOutcome out;
    try {
        // The plan supplies the total and the card balance for the payment windows, and its
        // refusal is shown before the cashier is asked for any money.
        const CheckoutOutcome plan = checkoutPlan(d, in, false);
        if (ui::refuse(plan.refusal, this)) return;
        // Only sales paid in cash or combined open a payment window. Leaving it without paying
        // returns before Checkout, with the basket still there to try again.
        if (sale(way) && in.kind == PayKind::Cash && !xjjzForm->pay(plan.total)) return;
        if (sale(way) && in.kind == PayKind::Combined) {
            if (!lhjzForm->pay(plan.total, plan.cardBalance)) return;
            // The split entered in the combined payment window must be in the input before
            // Checkout is called.
            in.split = lhjzForm->Parts;
        }
        // The time is taken after the payment windows close, so waiting there does not make the
        // stored time too early.
        in.now = Clock::now();
        out = Checkout(d, in);
    } catch (const DbError &e) {
        ui::error(e.text, this);  // rolled back: nothing of the checkout is stored
        return;
    }
    // Checkout can refuse even though the plan passed, so its own result is tested too. Everything
    // below assumes a stored checkout.
    if (ui::refuse(out.refusal, this)) return;

    FrontDesk &desk = frontDesk();
    // Balance and points come from the outcome of this checkout, so the desk shows the new values
    // without reading the member again.
    desk.writeBack(PanelField::Balance, moneyLabel(out.balance));
    desk.writeBack(PanelField::Points, QString::number(out.points) + QStringLiteral("分"));
    desk.refreshGrid(MemberGrid::Consumption);
    PrintBill(sale(way) ? kSaleBill : kReturnBill, Label14->text(), Label13->text(), moneyLabel(out.balance));
    SendAutoSms(sale(way) ? SmsKind::Consumption : SmsKind::Return, smsSession().SmsOnConsumption, Label14->text(),
                Label13->text(), desk.shown(PanelField::Mobile), out.total, false, this);
    // accept() does not pass through reject(), so the datasets have to be closed here as well.
    closeLists();
    accept();
}

void TBasketForm::closeLists() {
    closeStaffPanel();
    closeGoodsList();
    korvtDMForm->ADODS_tmphyxf->close();
}

// The close button, Esc and the window frame all end here, because QDialog routes them through
// reject(). The basket lines stay stored until the next fill().
void TBasketForm::reject() {
    closeLists();
    QDialog::reject();
}

}  // namespace yoga

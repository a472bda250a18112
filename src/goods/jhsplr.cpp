/*
 * Edits one line of the purchase or purchase-return basket beside the price history of the same
 * goods. The kind given to the constructor fixes the titles and the history query for the form's
 * whole life. prepareAdd() or prepareModify() must run before each showing: they fill the fields,
 * open the history and set the mode and position. BitBtn1Click reads the goods back from the
 * labels and passes them with the typed price and quantity to savePurchaseLine, so the widgets
 * themselves hold the line being edited.
 */
#include "goods/jhsplr.h"

#include "data/korvtdm.h"
#include "data/lookups.h"
#include "data/money.h"
#include "goods/purchase.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace yoga {

TjhsplrForm *jhsplrForm = nullptr;

namespace {
// The purchases of one goods, newest first (the opening stock among them);
// the same day's in the order they were booked, the last first.
const QString kPurchaseHistory = QStringLiteral(
    "select [日期] as [进货日期],[单价] as [上次价格],[数量],[总金额] from [商品进退单] "
    "where [商品编号]=:spbh and [状态说明]='采购进货' order by [日期] DESC,rowid DESC");
// The returns of one goods, as the purchases (their quantities negative).
const QString kReturnHistory = QStringLiteral(
    "select [日期] as [退货日期],[单价] as [上次价格],[数量],[总金额] from [商品进退单] "
    "where [商品编号]=:spbh and [状态说明]='采购退货' order by [日期] DESC,rowid DESC");

QLabel *valueLabel(QWidget *parent, const QString &name, bool red = false) {
    QLabel *l = ui::label(parent, name, QString());
    if (red) l->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    return l;
}
}  // namespace

TjhsplrForm::TjhsplrForm(QWidget *parent) : TjhsplrForm(StockKind::Purchase, parent) {}

TjhsplrForm::TjhsplrForm(StockKind kind, QWidget *parent) : QDialog(parent), Kind(kind) {
    // Any kind other than PurchaseReturn gets the purchase texts and the purchase history.
    const bool purchase = kind != StockKind::PurchaseReturn;
    setObjectName(purchase ? QStringLiteral("jhsplrForm") : QStringLiteral("thsplrForm"));
    setWindowTitle(purchase ? QStringLiteral("进货商品录入") : QStringLiteral("采购退货商品录入"));
    setModal(true);
    // Each kind adds a dataset under its own name, so a purchase form and a return form do not
    // share one history.
    History = purchase ? korvtDMForm->add(QStringLiteral("ADOQ_jhls"), kPurchaseHistory)
                       : korvtDMForm->add(QStringLiteral("ADOQ_thls"), kReturnHistory);

    auto *group = new QGroupBox(QStringLiteral("商品信息"), this);
    Label10 = valueLabel(group, QStringLiteral("Label10"));
    Label11 = valueLabel(group, QStringLiteral("Label11"));
    Label12 = valueLabel(group, QStringLiteral("Label12"));
    Label13 = valueLabel(group, QStringLiteral("Label13"));
    Label14 = valueLabel(group, QStringLiteral("Label14"));
    Label15 = valueLabel(group, QStringLiteral("Label15"), true);
    CurrencyEdit1 = ui::edit(group, QStringLiteral("CurrencyEdit1"));
    ui::makeMoneyField(CurrencyEdit1);
    Edit1 = ui::edit(group, QStringLiteral("Edit1"));
    // Only digits and points can be typed, so no minus sign gets in. An empty field and "1.2.3"
    // match the pattern too, and the text goes to savePurchaseLine as it stands.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Edit1));
    Edit1->setMaxLength(16);
    Label16 = valueLabel(group, QStringLiteral("Label16"), true);
    auto *grid = new QGridLayout(group);
    ui::addRow(grid, QStringLiteral("商品编号："), Label10);
    ui::addRow(grid, QStringLiteral("商品名称："), Label11);
    ui::addRow(grid, QStringLiteral("单    位："), Label12);
    ui::addRow(grid, QStringLiteral("当前库存："), Label13);
    ui::addRow(grid, QStringLiteral("备    注："), Label14);
    ui::addRow(grid, QStringLiteral("参考进价："), Label15);
    ui::addRow(grid, purchase ? QStringLiteral("进货价格：") : QStringLiteral("退货价格："), CurrencyEdit1);
    ui::addRow(grid, QStringLiteral("数    量："), Edit1);
    ui::addRow(grid, QStringLiteral("总 金 额："), Label16);

    auto *history = new QGroupBox(purchase ? QStringLiteral("进货历史") : QStringLiteral("采购退货历史"), this);
    DBGrid1 = new ui::DBGrid(history, QStringLiteral("DBGrid1"));
    DBGrid1->setColumnLayout({{purchase ? QStringLiteral("进货日期") : QStringLiteral("退货日期"), 110},
                              {QStringLiteral("上次价格"), 90},
                              {QStringLiteral("数量"), 86},
                              {QStringLiteral("总金额"), 86}});
    DBGrid1->bind(History);
    auto *historyLay = new QVBoxLayout(history);
    historyLay->addWidget(DBGrid1);

    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("返回"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addWidget(history);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(420, 520);

    // textChanged also fires on setText, so the total is already recomputed while the prepare
    // methods fill these two fields.
    connect(CurrencyEdit1, &QLineEdit::textChanged, this, &TjhsplrForm::showTotal);
    connect(Edit1, &QLineEdit::textChanged, this, &TjhsplrForm::showTotal);
    connect(BitBtn1, &QPushButton::clicked, this, &TjhsplrForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

void TjhsplrForm::openHistory(const QString &code) {
    // The query names the goods only as :spbh, so the parameter has to be set before the history
    // is opened.
    History->setParam(QStringLiteral("spbh"), code);
    History->open();
    DBGrid1->applyLayout();
}

// The row must carry the stock as 库存数 and the reference price as 参考进价; prepareModify reads the
// same two values from the goods row as 数量 and 预设进价.
void TjhsplrForm::prepareAdd(const Row &g) {
    Label10->setText(g.str(QStringLiteral("商品编号")));
    Label11->setText(g.str(QStringLiteral("商品名称")));
    Label12->setText(g.str(QStringLiteral("单位")));
    Label13->setText(plainNumber(g.real(QStringLiteral("库存数"))));
    Label14->setText(g.str(QStringLiteral("备注")));
    Label15->setText(plainNumber(g.real(QStringLiteral("参考进价"))));
    // The reference price is only the starting value of the price field; the operator may overtype
    // it, while Label15 keeps showing the reference.
    CurrencyEdit1->setText(moneyText(g.real(QStringLiteral("参考进价"))));
    openHistory(Label10->text());
    Edit1->setText(QStringLiteral("1"));
    // Called outright because setText with an unchanged text emits no signal. If the fields
    // already held the same price and 1, the total put there by an earlier prepareModify() would
    // stay.
    showTotal();
    AddMode = Adding;
    BasketPosition = -1;
    ui::setOpeningFocus(this, Edit1);
}

void TjhsplrForm::prepareModify(const Row &line, int position) {
    Label10->setText(line.str(QStringLiteral("商品编号")));
    Label11->setText(line.str(QStringLiteral("商品名称")));
    Label12->setText(line.str(QStringLiteral("单位")));
    CurrencyEdit1->setText(moneyText(line.real(QStringLiteral("单价"))));
    Edit1->setText(plainNumber(line.real(QStringLiteral("数量"))));
    // The stored total is set after price and quantity, whose signals have just written a computed
    // one over it. It stays until either field is edited.
    Label16->setText(plainNumber(line.real(QStringLiteral("总金额"))));
    // a goods gone since the line was added shows no stock or reference price
    const std::optional<Row> g = goodsRow(korvtDMForm->mainADOC, Label10->text());
    // The reference price and the stock are those of the goods now, while the price field holds
    // the line's own, so the two prices may differ.
    Label15->setText(g ? plainNumber(g->real(QStringLiteral("预设进价"))) : QString());
    Label13->setText(g ? plainNumber(g->real(QStringLiteral("数量"))) : QString());
    Label14->setText(g ? g->str(QStringLiteral("备注")) : QString());
    openHistory(Label10->text());
    AddMode = Modifying;
    BasketPosition = position;
    ui::setOpeningFocus(this, Edit1);
}

// Runs at each keystroke, so it also gets half-typed texts such as "12." or an empty one.
void TjhsplrForm::showTotal() { Label16->setText(purchaseLineTotalText(CurrencyEdit1->text(), Edit1->text())); }

void TjhsplrForm::BitBtn1Click() {
    // Only code, name and unit are filled; the three numbers stay 0 because price and quantity
    // travel separately, as typed.
    const PurchaseLine goods{Label10->text(), Label11->text(), Label12->text(), 0, 0, 0};
    // −1 asks for a new line; otherwise the position counts from 0, so changing the third line
    // passes 2.
    const PurchaseLineOutcome o = savePurchaseLine(korvtDMForm->mainADOC, Kind, goods,
                                                   CurrencyEdit1->text(), Edit1->text(),
                                                   AddMode == Adding ? -1 : BasketPosition);
    // A refusal keeps the window open with the typed values, so they can be corrected and
    // confirmed again.
    if (ui::refuse(o.refusal, this)) return;
    accept();
}

// Accepting, cancelling and closing the window all hide it, so the history is closed here for each
// of them; the next prepare opens it again for its own goods.
void TjhsplrForm::hideEvent(QHideEvent *e) {
    History->close();
    QDialog::hideEvent(e);
}

}  // namespace yoga

/*
 * Runs one modal dialog that both adds and changes goods. prepareAdd or prepareModify has to run
 * before the dialog is shown, because they set AddMode and CategoryId along with the fields. A
 * pick on the overlay panel replaces the category name and its id together. On confirmation
 * input() gathers the widgets' raw texts, and saveGoods receives them with a flag telling an add
 * from a change. A refusal leaves the dialog open with everything typed; success reopens the goods
 * list and closes it.
 */
#include "goods/spxxlr.h"

#include "access/session.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "goods/categorytree.h"
#include "goods/spxx.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace yoga {

TspxxlrForm *spxxlrForm = nullptr;

TspxxlrForm::TspxxlrForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spxxlrForm"));
    setWindowTitle(QStringLiteral("商品信息录入"));
    setModal(true);

    auto *group = new QGroupBox(QStringLiteral("商品信息"), this);
    Edit1 = ui::edit(group, QStringLiteral("Edit1"));
    // Read-only because the text has to agree with CategoryId, which typing here would not change.
    Edit1->setReadOnly(true);
    Edit1->setToolTip(QStringLiteral("请点击后面按钮进行类别选择"));
    SpeedButton2 = ui::button(group, QStringLiteral("SpeedButton2"), QStringLiteral("..."));
    SpeedButton2->setFixedWidth(28);
    Edit2 = ui::edit(group, QStringLiteral("Edit2"));
    Edit3 = ui::edit(group, QStringLiteral("Edit3"));
    ComboBox1 = ui::dropDown(group, QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("个"), QStringLiteral("张"), QStringLiteral("盒"), QStringLiteral("瓶"),
                         QStringLiteral("袋"), QStringLiteral("箱")});
    CurrencyEdit1 = ui::edit(group, QStringLiteral("CurrencyEdit1"));
    CurrencyEdit2 = ui::edit(group, QStringLiteral("CurrencyEdit2"));
    ui::makeMoneyField(CurrencyEdit1);
    ui::makeMoneyField(CurrencyEdit2);
    Edit4 = ui::edit(group, QStringLiteral("Edit4"));
    // digits and the decimal point; the save reads the number
    Edit4->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Edit4));
    // Sixteen characters just fit the longest quantity readQuantity accepts: 9 whole digits, the
    // point and 6 decimals. The validator above filters characters only, so "1..2" can still be
    // typed.
    Edit4->setMaxLength(16);
    CheckBox1 = ui::checkBox(group, QStringLiteral("CheckBox1"), QStringLiteral("该商品可用积分兑换"));
    Edit5 = ui::edit(group, QStringLiteral("Edit5"));
    ui::makeCountField(Edit5);
    // Nine digits stop at 999999999, which still fits a 32-bit integer.
    Edit5->setMaxLength(9);
    Edit6 = ui::edit(group, QStringLiteral("Edit6"));
    CheckBox2 = ui::checkBox(group, QStringLiteral("CheckBox2"), QStringLiteral("此商品项目参与库存计算"));
    CheckBox3 = ui::checkBox(group, QStringLiteral("CheckBox3"), QStringLiteral("需要人工服务"));

    auto *category = new QWidget(group);
    auto *categoryLay = new QHBoxLayout(category);
    categoryLay->setContentsMargins(0, 0, 0, 0);
    categoryLay->addWidget(Edit1);
    categoryLay->addWidget(SpeedButton2);
    auto *grid = new QGridLayout(group);
    ui::addRow(grid, QStringLiteral("商品类别："), category);
    ui::addRow(grid, QStringLiteral("商品编号："), Edit2);
    ui::addRow(grid, QStringLiteral("商品名称："), Edit3);
    ui::addRow(grid, QStringLiteral("单    位："), ComboBox1);
    ui::addRow(grid, QStringLiteral("进货单价："), CurrencyEdit1);
    ui::addRow(grid, QStringLiteral("销售单价："), CurrencyEdit2);
    ui::addRow(grid, QStringLiteral("库存数量："), Edit4);
    grid->addWidget(CheckBox1, grid->rowCount(), 1);
    ui::addRow(grid, QStringLiteral("兑换积分："), Edit5);
    ui::addRow(grid, QStringLiteral("备注信息："), Edit6);
    grid->addWidget(CheckBox2, grid->rowCount(), 1);
    grid->addWidget(CheckBox3, grid->rowCount(), 1);

    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));

    // shown over the editor while a category is chosen
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    // A child widget paints no background of its own by default; without this the fields
    // underneath would show through the panel.
    Panel1->setAutoFillBackground(true);
    TreeView1 = new QTreeWidget(Panel1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    BitBtn3 = ui::button(Panel1, QStringLiteral("BitBtn3"), QStringLiteral("确定"));
    BitBtn4 = ui::button(Panel1, QStringLiteral("BitBtn4"), QStringLiteral("取消"));
    auto *panelLay = new QVBoxLayout(Panel1);
    panelLay->addWidget(TreeView1);
    panelLay->addLayout(ui::buttonRow({BitBtn3, BitBtn4}));
    // An explicit hide is remembered, so showing the dialog does not bring the panel up with it.
    Panel1->hide();
    resize(380, 440);

    connect(BitBtn1, &QPushButton::clicked, this, &TspxxlrForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton2, &QPushButton::clicked, this, &TspxxlrForm::SpeedButton2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TspxxlrForm::BitBtn3Click);
    // The signal's item and column are dropped, since the slot takes no arguments; it reads the
    // tree's current item for a double click as for the button.
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &TspxxlrForm::BitBtn3Click);
    // Cancelling only hides the panel: the name and id of the category chosen before stay as they
    // were.
    connect(BitBtn4, &QPushButton::clicked, Panel1, &QWidget::hide);
    // toggled by the operator, not when a mode fills them
    connect(CheckBox1, &QCheckBox::clicked, this, &TspxxlrForm::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TspxxlrForm::CheckBox2Click);
    ui::enterMovesFocus(this);
}

// No layout manages the panel, so it is fitted by hand at each resize, 8 pixels in from every
// side: a 380 by 440 dialog gives a panel of 364 by 424.
void TspxxlrForm::resizeEvent(QResizeEvent *e) {
    QDialog::resizeEvent(e);
    Panel1->setGeometry(rect().adjusted(8, 8, -8, -8));
}

// Closing the dialog with the chooser open would leave the panel marked as shown, and it would
// come back with the dialog next time; both prepare methods therefore end here.
void TspxxlrForm::resetPanel() {
    Panel1->hide();
    Panel1->setGeometry(rect().adjusted(8, 8, -8, -8));
}

// The form keeps its values between uses, so each field is put back here, whichever mode ran last.
void TspxxlrForm::prepareAdd() {
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit6}) e->clear();
    ComboBox1->setCurrentIndex(-1);
    // The text of an editable combo can differ from its list entries, so it is cleared as well as
    // the index.
    ComboBox1->setEditText(QString());
    Edit4->setText(QStringLiteral("0"));
    Edit5->setText(QStringLiteral("0"));
    CurrencyEdit1->setText(moneyText(0));
    CurrencyEdit2->setText(moneyText(0));
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox3}) c->setChecked(false);
    // Setting the boxes from code does not run their click handlers, so the fields that depend on
    // them are locked here: the stock until CheckBox2 is ticked, the points until CheckBox1 is.
    Edit4->setEnabled(false);
    Edit5->setEnabled(false);
    Edit2->setEnabled(true);
    AddMode = Adding;
    CategoryId = -1;
    resetPanel();
}

// Fills the fields from the goods row, which must carry every column named here.
void TspxxlrForm::prepareModify(const Row &g) {
    Edit1->setText(g.str(QStringLiteral("商品类别")));
    Edit2->setText(g.str(QStringLiteral("商品编号")));
    Edit3->setText(g.str(QStringLiteral("商品名称")));
    Edit4->setText(plainNumber(g.real(QStringLiteral("数量"))));
    Edit5->setText(QString::number(g.integer(QStringLiteral("兑换积分"))));
    Edit6->setText(g.str(QStringLiteral("备注")));
    ComboBox1->setEditText(g.str(QStringLiteral("单位")));
    CurrencyEdit1->setText(moneyText(g.real(QStringLiteral("预设进价"))));
    CurrencyEdit2->setText(moneyText(g.real(QStringLiteral("预售单价"))));
    CheckBox1->setChecked(g.boolean(QStringLiteral("是否兑换")));
    CheckBox2->setChecked(g.boolean(QStringLiteral("是否计库存")));
    CheckBox3->setChecked(g.boolean(QStringLiteral("人工服务")));
    // Only the enabled state follows the box; unlike a click, filling the form does not zero the
    // points the row holds.
    Edit5->setEnabled(CheckBox1->isChecked());
    // Journal rows and stock updates find the goods by this code, so it stays fixed during a
    // change.
    Edit2->setEnabled(false);
    Edit4->setEnabled(false);
    AddMode = Modifying;
    // Kept from the row so that a save without opening the chooser sends the same category again.
    CategoryId = g.integer(QStringLiteral("父结点"));
    resetPanel();
}

// Copies the texts unparsed. Disabled fields are read too, so a change still carries its locked
// code and stock.
GoodsInput TspxxlrForm::input() const {
    GoodsInput in;
    in.category = Edit1->text();
    in.categoryId = CategoryId;
    in.code = Edit2->text();
    in.name = Edit3->text();
    in.unit = ComboBox1->currentText();
    in.purchasePrice = CurrencyEdit1->text();
    in.salePrice = CurrencyEdit2->text();
    in.stock = Edit4->text();
    in.points = Edit5->text();
    in.remark = Edit6->text();
    in.exchangeable = CheckBox1->isChecked();
    in.counted = CheckBox2->isChecked();
    in.service = CheckBox3->isChecked();
    return in;
}

void TspxxlrForm::CheckBox1Click() {
    Edit5->setEnabled(CheckBox1->isChecked());
    // Points of goods that cannot be exchanged go back to 0: with 500 entered, unticking gives 0,
    // and ticking again does not restore the 500.
    if (!CheckBox1->isChecked()) Edit5->setText(QStringLiteral("0"));
}

void TspxxlrForm::CheckBox2Click() {
    // an existing goods' stock changes only through its movements
    if (AddMode != Adding) return;
    Edit4->setEnabled(CheckBox2->isChecked());
    if (!CheckBox2->isChecked()) Edit4->setText(QStringLiteral("0"));
}

void TspxxlrForm::SpeedButton2Click() {
    // A second activation while the panel is open would rebuild the tree and lose the selection.
    if (Panel1->isVisible()) return;
    BuildCategoryTree(TreeView1);
    Panel1->show();
    Panel1->raise();
    TreeView1->setFocus();
}

void TspxxlrForm::BitBtn3Click() {
    // A tree can have a current item that is not selected, so both states are tested. A pick that
    // fails the test leaves the panel open and the category unchanged.
    QTreeWidgetItem *node = TreeView1->currentItem();
    // only a category without sub-categories holds goods
    if (!node || !node->isSelected() || node->childCount() > 0) return;
    CategoryId = nodeId(node);
    Edit1->setText(node->text(0));
    Panel1->hide();
}

void TspxxlrForm::BitBtn1Click() {
    // A blank number means 0, and it is written into the field so that the operator sees it if the
    // save is refused.
    if (Edit4->text().trimmed().isEmpty()) Edit4->setText(QStringLiteral("0"));
    if (Edit5->text().trimmed().isEmpty()) Edit5->setText(QStringLiteral("0"));
    const GoodsOutcome o = saveGoods(korvtDMForm->mainADOC, input(), AddMode == Adding, Clock::today(), OperatorName());
    if (ui::refuse(o.refusal, this)) return;
    // Done only after a successful save, and before closing, so the list behind is already
    // reopened when the dialog goes away.
    spxxForm->reopenList();
    accept();
}

}  // namespace yoga

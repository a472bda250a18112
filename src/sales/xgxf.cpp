/*
 * Corrects one line of the sale basket in a modal dialog. prepare reads the line at a position,
 * shows its stored values and remembers the caller and the position. Edits of price, quantity or
 * discount then run AmountChange, which previews the amount from the same field texts that
 * confirming hands to changeSaleLine. Confirming writes through the remembered Position, tells the
 * calling window and closes. So prepare must have returned true before the dialog is shown, and
 * the basket lines must keep their order until it closes.
 */
#include "sales/xgxf.h"

#include "data/korvtdm.h"
#include "data/money.h"
#include "goods/basket.h"
#include "sales/basketwindow.h"
#include "sales/consumption.h"
#include "sales/hyth.h"
#include "sales/hyxf.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace yoga {

TxgxfForm *xgxfForm = nullptr;

namespace {
// Looked up at each call, so korvtDMForm has to exist by the time a line is read or written, not
// when the dialog is built.
Db &db() { return korvtDMForm->mainADOC; }

// Filters characters, not numbers: "1-2" can be typed into Edit1, and whether it counts as a
// quantity is left to readLineFields. The validator belongs to the field and is deleted with it.
void acceptOnly(QLineEdit *e, const char *pattern) {
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), e));
}
}  // namespace

TxgxfForm::TxgxfForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xgxfForm"));
    setWindowTitle(QStringLiteral("修改消费"));
    setModal(true);
    auto *group = new QGroupBox(QStringLiteral("商品信息"), this);
    auto *grid = new QGridLayout(group);
    Label9 = ui::label(group, QStringLiteral("Label9"), QString());
    Label10 = ui::label(group, QStringLiteral("Label10"), QString());
    Label11 = ui::label(group, QStringLiteral("Label11"), QString());
    Label12 = ui::label(group, QStringLiteral("Label12"), QString());
    CurrencyEdit1 = ui::edit(group, QStringLiteral("CurrencyEdit1"));
    ui::makeMoneyField(CurrencyEdit1);
    Edit1 = ui::edit(group, QStringLiteral("Edit1"));
    acceptOnly(Edit1, "[-0-9.]{0,20}");  // the digits, "." and "-"
    Edit2 = ui::edit(group, QStringLiteral("Edit2"));
    ui::makeRateField(Edit2);
    Label14 = ui::label(group, QStringLiteral("Label14"), QStringLiteral("服务员工："));
    ComboBox1 = ui::dropDownList(group, QStringLiteral("ComboBox1"));
    Label13 = ui::label(group, QStringLiteral("Label13"), QString());
    Label13->setStyleSheet(QStringLiteral("color: red;"));
    ui::addRow(grid, QStringLiteral("商品编号："), Label9);
    ui::addRow(grid, QStringLiteral("商品名称："), Label10);
    ui::addRow(grid, QStringLiteral("单    位："), Label11);
    ui::addRow(grid, QStringLiteral("销售单价："), Label12);
    ui::addRow(grid, QStringLiteral("修改单价："), CurrencyEdit1);
    ui::addRow(grid, QStringLiteral("消费数量："), Edit1);
    ui::addRow(grid, QStringLiteral("折 扣 率："), Edit2);
    const int employeeRow = grid->rowCount();
    grid->addWidget(Label14, employeeRow, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(ComboBox1, employeeRow, 1);
    ui::addRow(grid, QStringLiteral("消费金额："), Label13);

    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    connect(BitBtn1, &QPushButton::clicked, this, &TxgxfForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit *e : {CurrencyEdit1, Edit1, Edit2}) connect(e, &QLineEdit::textChanged, this, &TxgxfForm::AmountChange);
    ui::enterMovesFocus(this);
}

TBasketForm *TxgxfForm::caller() const {
    switch (CallerMode) {
    case SaleWindow: return hyxfForm;
    case ReturnWindow: return hythForm;
    case NoCaller: break;
    }
    return nullptr;
}

bool TxgxfForm::prepare(Caller callerMode, int position) {
    const Rows lines = basketLines(db(), Basket::Sale);
    if (position < 0 || position >= lines.size()) return false;
    const Row &l = lines.rows.at(position);
    Label9->setText(l.str(QStringLiteral("商品编号")));
    Label10->setText(l.str(QStringLiteral("商品名称")));
    Label11->setText(l.str(QStringLiteral("单位")));
    Label12->setText(plainNumber(l.real(QStringLiteral("单价"))));
    {
        // setText would otherwise run AmountChange up to three times on a mix of this line's
        // values and the previous line's. The blockers end with the braces, so typing updates the
        // amount again.
        const QSignalBlocker b1(CurrencyEdit1), b2(Edit1), b3(Edit2);
        CurrencyEdit1->setText(moneyText(l.real(QStringLiteral("单价"))));
        // "0.00", and every decimal beyond: confirming unchanged fields changes nothing
        Edit1->setText(plainNumber(l.real(QStringLiteral("数量")), 2));
        Edit2->setText(plainNumber(l.real(QStringLiteral("折扣率")), 2));
    }
    Label13->setText(moneyLabel(l.real(QStringLiteral("总金额"))));
    ComboBox1->clear();
    const bool service = l.boolean(QStringLiteral("人工服务"));
    if (service) {
        ComboBox1->addItems(staffNames(db()));
        const QString employee = l.str(QStringLiteral("服务员工"));
        // an employee deleted since the line was added stays on it
        if (!employee.isEmpty() && ComboBox1->findText(employee, Qt::MatchExactly) < 0) ComboBox1->insertItem(0, employee);
        // Filling the empty list selects its first name. Setting the index explicitly undoes that:
        // a line with no employee gives -1, which selects nothing, instead of quietly crediting
        // the first one.
        ComboBox1->setCurrentIndex(ComboBox1->findText(employee, Qt::MatchExactly));
    }
    Label14->setVisible(service);
    ComboBox1->setVisible(service);
    CallerMode = callerMode;
    OldLineAmount = l.real(QStringLiteral("总金额"));
    Position = position;
    ui::setOpeningFocus(this, CurrencyEdit1);
    return true;
}

bool TxgxfForm::editLine(Caller callerMode, int position) {
    if (!prepare(callerMode, position)) return false;
    return exec() == QDialog::Accepted;
}

namespace {
// The order is price, quantity, discount, employee. For a line that is no service, prepare has
// emptied ComboBox1, so the employee is an empty text.
LineFields fieldsOf(const TxgxfForm *f) {
    return {f->CurrencyEdit1->text(), f->Edit1->text(), f->Edit2->text(), f->ComboBox1->currentText()};
}
}  // namespace

// Input that readLineFields refuses blanks the amount, so a half-typed number never leaves an
// outdated figure standing.
void TxgxfForm::AmountChange() {
    LineValues v;
    Label13->setText(readLineFields(fieldsOf(this), v) ? QString() : moneyLabel(v.amount));
}

void TxgxfForm::BitBtn1Click() {
    // An emptied quantity or discount counts as 0. The zero is put into the field itself, so
    // Label13 follows and the user sees it if the line is refused. The price gets no such default.
    for (QLineEdit *e : {Edit1, Edit2})
        if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
    if (ui::refuse(changeSaleLine(db(), Position, fieldsOf(this)), this)) return;
    // Comes after the write, so that the window's refresh finds the new values. With no caller the
    // line is still changed, only nobody is told.
    if (TBasketForm *w = caller()) w->basketChanged(Position);
    accept();
}

}  // namespace yoga

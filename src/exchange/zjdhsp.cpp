/*
 * Edits one goods line of an exchange: prepare loads the goods and its points per unit, each
 * change of the quantity recomputes the cost shown, and the confirm appends the line to the basket
 * through addExchangeGoodsLine. UnitPoints is the one value carried between these steps, so
 * prepare must run before the dialog is shown.
 */
#include "exchange/zjdhsp.h"

#include "data/korvtdm.h"
#include "exchange/exchange.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TzjdhspForm *zjdhspForm = nullptr;

TzjdhspForm::TzjdhspForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("zjdhspForm"));
    setWindowTitle(QStringLiteral("增加兑换商品"));
    setModal(true);
    Label6 = ui::label(this, QStringLiteral("Label6"), QString());
    Label7 = ui::label(this, QStringLiteral("Label7"), QString());
    Edit1 = ui::edit(this, QStringLiteral("Edit1"));
    ui::makeCountField(Edit1);
    Edit2 = ui::edit(this, QStringLiteral("Edit2"));
    // Display only: the cost follows from the quantity and is never typed.
    Edit2->setEnabled(false);
    Edit3 = ui::edit(this, QStringLiteral("Edit3"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *grid = new QGridLayout;
    ui::addRow(grid, QStringLiteral("商品编号："), Label6);
    ui::addRow(grid, QStringLiteral("商品名称："), Label7);
    ui::addRow(grid, QStringLiteral("兑换数量："), Edit1);
    ui::addRow(grid, QStringLiteral("所需积分："), Edit2);
    ui::addRow(grid, QStringLiteral("备    注："), Edit3);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));

    connect(Edit1, &QLineEdit::textChanged, this, &TzjdhspForm::Edit1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TzjdhspForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::enterMovesFocus(this);
}

void TzjdhspForm::prepare(const Row &goods) {
    Label6->setText(goods.str(QStringLiteral("商品编号")));
    Label7->setText(goods.str(QStringLiteral("商品名称")));
    // Must precede the change of Edit1, whose signal computes the cost from UnitPoints.
    UnitPoints = goods.integer(QStringLiteral("兑换积分"));
    Edit1->setText(QStringLiteral("1"));
    // Needed although Edit1Change also fills it: a quantity already at 1 emits no signal, and the
    // cost of the previous goods would remain.
    Edit2->setText(QString::number(UnitPoints));
    Edit3->clear();
    ui::setOpeningFocus(this, Edit1);
}

// With 50 points per unit, a quantity of 3 shows 150.
void TzjdhspForm::Edit1Change() { Edit2->setText(exchangeLinePointsText(Edit1->text(), UnitPoints)); }

void TzjdhspForm::BitBtn1Click() {
    const ExchangeLineOutcome o = addExchangeGoodsLine(korvtDMForm->mainADOC, Label6->text(), Label7->text(),
                                                       Edit1->text(), UnitPoints, Edit3->text());
    // A refused line leaves the dialog open with its entries, so the quantity can be corrected.
    if (ui::refuse(o.refusal, this)) return;
    accept();
}

}  // namespace yoga

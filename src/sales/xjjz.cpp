/*
 * Asks for the cash handed over and shows the change while it is typed. pay fills the dialog
 * through prepare, runs it modally and returns Confirmed, which becomes true only when
 * cashPaymentRefusal lets the amount pass. The rounded amount due is kept in a field that both the
 * change and the final check use.
 */
#include "sales/xjjz.h"

#include "data/money.h"
#include "sales/payment.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TxjjzForm *xjjzForm = nullptr;

TxjjzForm::TxjjzForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xjjzForm"));
    setWindowTitle(QStringLiteral("付款"));
    setModal(true);
    CurrencyEdit1 = ui::edit(this, QStringLiteral("CurrencyEdit1"));
    CurrencyEdit2 = ui::edit(this, QStringLiteral("CurrencyEdit2"));
    CurrencyEdit3 = ui::edit(this, QStringLiteral("CurrencyEdit3"));
    ui::makeMoneyField(CurrencyEdit2);
    CurrencyEdit1->setReadOnly(true);
    CurrencyEdit1->setEnabled(false);
    CurrencyEdit3->setReadOnly(true);
    for (QLineEdit *e : {CurrencyEdit1, CurrencyEdit2, CurrencyEdit3}) e->setAlignment(Qt::AlignRight);
    auto *grid = new QGridLayout;
    ui::addRow(grid, QStringLiteral("应付金额："), CurrencyEdit1);
    ui::addRow(grid, QStringLiteral("付款金额："), CurrencyEdit2);
    ui::addRow(grid, QStringLiteral("找零金额："), CurrencyEdit3);
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    BitBtn1->setDefault(true);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    connect(BitBtn1, &QPushButton::clicked, this, &TxjjzForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(CurrencyEdit2, &QLineEdit::textChanged, this, &TxjjzForm::CurrencyEdit2Change);
}

void TxjjzForm::prepare(double amountDue) {
    // Set before the texts, because filling CurrencyEdit2 can run CurrencyEdit2Change, which
    // computes with due.
    due = roundMoney(amountDue);
    // The dialog is reused, so a confirmation from the last payment would otherwise survive a
    // cancel.
    Confirmed = false;
    CurrencyEdit1->setText(moneyText(due));
    CurrencyEdit2->setText(moneyText(due));
    // Needed although CurrencyEdit2Change fills this field too: textChanged is silent when the
    // text stays the same. After 50.00 paid on 30.00, a next amount of 50.00 could leave the old
    // change of 20.00 standing.
    CurrencyEdit3->setText(moneyText(0));
    ui::setOpeningFocus(this, CurrencyEdit2);
    CurrencyEdit2->selectAll();
}

bool TxjjzForm::pay(double amountDue) {
    prepare(amountDue);
    exec();
    return Confirmed;
}

// 100 paid on 88.50 shows 11.50; text that is no amount blanks the change.
void TxjjzForm::CurrencyEdit2Change() {
    double paid = 0;
    CurrencyEdit3->setText(parseMoney(CurrencyEdit2->text(), paid) ? moneyText(changeGiven(due, paid)) : QString());
}

void TxjjzForm::BitBtn1Click() {
    if (ui::refuse(cashPaymentRefusal(due, CurrencyEdit2->text()), this)) return;
    Confirmed = true;
    accept();
}

}  // namespace yoga

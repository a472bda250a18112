/*
 * Asks how an amount is split over three means of payment and keeps the answer for the caller. pay
 * resets the dialog through prepare and runs it modally; meanwhile tick fills in or clears a part,
 * and BitBtn1Click has the typed texts checked by combinedPaymentRefusal. Only a split that passes
 * reaches Parts and sets Confirmed. The caller should read Parts before the next pay, because
 * prepare empties it.
 */
#include "sales/lhjz.h"

#include "data/money.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yoga {

TlhjzForm *lhjzForm = nullptr;

TlhjzForm::TlhjzForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("lhjzForm"));
    setWindowTitle(QStringLiteral("付款"));
    setModal(true);
    const auto money = [this](const QString &name) {
        QLineEdit *e = ui::edit(this, name);
        ui::makeMoneyField(e);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    CurrencyEdit1 = money(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setReadOnly(true);
    auto *top = new QGridLayout;
    ui::addRow(top, QStringLiteral("应付金额："), CurrencyEdit1);

    auto *group = new QGroupBox(QStringLiteral("请选择结帐方式并输入金额"), this);
    auto *rows = new QGridLayout(group);
    CheckBox1 = ui::checkBox(group, QStringLiteral("CheckBox1"), QStringLiteral("储值卡结帐"));
    CheckBox2 = ui::checkBox(group, QStringLiteral("CheckBox2"), QStringLiteral("现金结帐"));
    CheckBox3 = ui::checkBox(group, QStringLiteral("CheckBox3"), QStringLiteral("信用卡结帐"));
    CurrencyEdit2 = money(QStringLiteral("CurrencyEdit2"));
    CurrencyEdit3 = money(QStringLiteral("CurrencyEdit3"));
    CurrencyEdit4 = money(QStringLiteral("CurrencyEdit4"));
    // Pairs each box with its amount field, one grid row per pair; tick relies on the same
    // pairing.
    int r = 0;
    for (auto [box, amount] : {std::pair{CheckBox1, CurrencyEdit2}, std::pair{CheckBox2, CurrencyEdit3},
                               std::pair{CheckBox3, CurrencyEdit4}}) {
        rows->addWidget(box, r, 0);
        rows->addWidget(amount, r++, 1);
        // clicked is emitted for the user's clicks but not for setChecked, so prepare can clear
        // the boxes without running tick. The init capture box = box is there because a structured
        // binding could not be captured directly before C++20.
        connect(box, &QCheckBox::clicked, this, [this, box = box] { tick(box); });
    }

    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    BitBtn1->setDefault(true);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(group);
    lay->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    connect(BitBtn1, &QPushButton::clicked, this, &TlhjzForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Wipes whatever the last payment left, as the one dialog serves every call. Confirmed has to go
// back to false here, since cancelling does not touch it and pay returns it.
void TlhjzForm::prepare(double amountDue, double cardBalance) {
    due = roundMoney(amountDue);
    CardBalance = cardBalance;
    Confirmed = false;
    Parts = {};
    CurrencyEdit1->setText(moneyText(due));
    for (QCheckBox *b : {CheckBox1, CheckBox2, CheckBox3}) b->setChecked(false);
    for (QLineEdit *e : {CurrencyEdit2, CurrencyEdit3, CurrencyEdit4}) {
        e->setText(moneyText(0));
        e->setEnabled(false);
    }
}

bool TlhjzForm::pay(double amountDue, double cardBalance) {
    prepare(amountDue, cardBalance);
    exec();
    return Confirmed;
}

// A part as it stands; what is no amount counts 0.
double TlhjzForm::part(const QLineEdit *e) const {
    double v = 0;
    return parseMoney(e->text(), v) ? v : 0;
}

// Ticking enables the row's field and proposes the rest: with 100 due and 30 in cash, ticking the
// card puts 100 - 30 - 0 = 70 on it. If the other parts already exceed the amount due the proposal
// is negative, and confirming refuses it. Unticking sets the part to 0 and leaves the other two
// alone, so the sum may then fall short until one is changed.
void TlhjzForm::tick(QCheckBox *box) {
    QLineEdit *const amounts[] = {CurrencyEdit2, CurrencyEdit3, CurrencyEdit4};
    const int i = box == CheckBox1 ? 0 : box == CheckBox2 ? 1 : 2;
    QLineEdit *own = amounts[i];
    own->setEnabled(box->isChecked());
    if (!box->isChecked()) {
        own->setText(moneyText(0));
        return;
    }
    // The indices wrap round to reach the other two fields: for i = 2 they are 0 and 1.
    own->setText(moneyText(remainderOf(due, part(amounts[(i + 1) % 3]), part(amounts[(i + 2) % 3]))));
    own->setFocus();
    own->selectAll();
}

// An unticked row still takes part in the check, with the 0 that prepare or tick put there. On a
// refusal the dialog stays open with the texts as typed, and Parts is left untouched.
void TlhjzForm::BitBtn1Click() {
    PaymentSplit split;
    if (ui::refuse(combinedPaymentRefusal(due, CardBalance, CheckBox1->isChecked(), CurrencyEdit2->text(),
                                          CurrencyEdit3->text(), CurrencyEdit4->text(), split),
                   this))
        return;
    Parts = split;
    Confirmed = true;
    accept();
}

}  // namespace yoga

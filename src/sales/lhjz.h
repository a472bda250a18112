#pragma once
// The combined-payment dialog "付款": the amount due split over the card
// balance, cash and credit card. Ticking a row puts on it what the other two
// leave of the amount due; "确定" takes only parts that are not below zero,
// add up to the amount due exactly and, on the card, stay within the balance.
//
//   if (!lhjzForm->pay(total, balance)) return;  // cancelled
//   const PaymentSplit parts = lhjzForm->Parts;

#include "sales/payment.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace yoga {

class TlhjzForm : public QDialog {
    Q_OBJECT
public:
    explicit TlhjzForm(QWidget *parent = nullptr);

    // The caller's settings: due, the three parts 0 and disabled, the boxes
    // off, the member's balance, not confirmed.
    void prepare(double due, double cardBalance);
    // prepare, then shown modally: true when "确定" confirmed, Parts then set.
    bool pay(double due, double cardBalance);

    double CardBalance = 0;
    bool Confirmed = false;
    PaymentSplit Parts;  // card, cash and credit card, once confirmed

    QLineEdit *CurrencyEdit1;  // 应付金额
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    QLineEdit *CurrencyEdit2, *CurrencyEdit3, *CurrencyEdit4;  // card, cash, credit card
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();

private:
    void tick(QCheckBox *box);
    double part(const QLineEdit *e) const;
    double due = 0;
};

extern TlhjzForm *lhjzForm;

}  // namespace yoga

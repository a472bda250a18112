#pragma once
// The cash dialog "付款": the amount due, the amount handed over and the
// change. The sale checkout asks it before booking a cash payment; it books
// the amount due, never the amount handed over.
//
//   if (!xjjzForm->pay(total)) return;  // cancelled

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace yoga {

class TxjjzForm : public QDialog {
    Q_OBJECT
public:
    explicit TxjjzForm(QWidget *parent = nullptr);

    // The caller's settings: due, paid = due, change 0, not confirmed.
    void prepare(double due);
    // prepare, then shown modally: true when "确定" confirmed.
    bool pay(double due);

    bool Confirmed = false;

    QLineEdit *CurrencyEdit1;  // 应付金额
    QLineEdit *CurrencyEdit2;  // 付款金额
    QLineEdit *CurrencyEdit3;  // 找零金额
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
    void CurrencyEdit2Change();

private:
    double due = 0;
};

extern TxjjzForm *xjjzForm;

}  // namespace yoga

#pragma once
// The line editor "修改消费": corrects the price, quantity, discount and, for
// a service, the serving employee of one line of the sale basket, for the
// sale window and for the return window, whose total follows.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace yoga {
class TBasketForm;

class TxgxfForm : public QDialog {
    Q_OBJECT
public:
    enum Caller { NoCaller = 0, SaleWindow = 1, ReturnWindow = 2 };

    explicit TxgxfForm(QWidget *parent = nullptr);

    // Fills the editor from the basket line at a position (0 = the first);
    // false when there is none.
    bool prepare(Caller caller, int position);
    // prepare, then shown modally: true when the line was changed.
    bool editLine(Caller caller, int position);

    Caller CallerMode = NoCaller;
    double OldLineAmount = 0;  // the line's 总金额 before the edit
    int Position = -1;

    QLabel *Label9, *Label10, *Label11, *Label12;  // code, name, unit, price as stored
    QLineEdit *CurrencyEdit1;                      // price
    QLineEdit *Edit1;                              // quantity
    QLineEdit *Edit2;                              // discount
    QLabel *Label14;                               // "服务员工："
    QComboBox *ComboBox1;
    QLabel *Label13;  // the amount that will be stored
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
    void AmountChange();

private:
    TBasketForm *caller() const;
};

extern TxgxfForm *xgxfForm;

}  // namespace yoga

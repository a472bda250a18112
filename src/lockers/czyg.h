#pragma once
// The rental form "出租衣柜": the status window rents its selected locker to
// a member chosen with the member picker.

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace yoga {
class Row;

class TczygForm : public QDialog {
    Q_OBJECT
public:
    explicit TczygForm(QWidget *parent = nullptr);

    // The status window's "衣柜出租" for its selected locker row; true when rented.
    bool rentOut(const Row &locker);

    QLineEdit *Edit1, *Edit2;
    QToolButton *SpeedButton1;
    QLabel *Label4, *Label5, *Label14, *Label15, *Label16, *Label17;
    QDateEdit *DateEdit1, *DateEdit2;
    QLineEdit *CurrencyEdit1;
    QCheckBox *CheckBox1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void SpeedButton1Click();  // 查找会员
    void BitBtn1Click();

private:
    void showTotal();
    qint64 lockerId = 0;
    double deposit = 0;
};

extern TczygForm *czygForm;

}  // namespace yoga

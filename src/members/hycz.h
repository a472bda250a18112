#pragma once
// The payment statistics "会员交费统计": the payments of a date range, by
// card number or member name, printed with their totals; a payment made
// from here is listed at once.

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace yoga {
namespace ui {
class DBGrid;
}

class ThyczForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyczForm(QWidget *parent = nullptr);

    // The opener's steps without the right check: today's payments, the
    // search cleared.
    void prepare();
    // "查询": false (and the refusal shown) when the range cannot be read.
    bool query();

    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3;
    QDateEdit *DateEdit1, *DateEdit2;
    QLineEdit *Edit1;
    QPushButton *BitBtn1;
    ui::DBGrid *DBGrid1;

public Q_SLOTS:
    void BitBtn1Click();       // 查询
    void SpeedButton1Click();  // 打印
    void SpeedButton2Click();  // 会员交费

protected:
    void done(int r) override;
};

extern ThyczForm *hyczForm;

// A grid showing the payments of ADOQ_hycz, every column at its width
// (here and on the business report's page of payments).
void layOutPaymentGrid(ui::DBGrid *grid);

// "会员交费统计" (navigation item and N32): the right, then the window.
void openPaymentStatistics();
void showPaymentStatistics();

}  // namespace yoga

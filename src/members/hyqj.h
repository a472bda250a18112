#pragma once
// The leave list "会员请假管理": the leaves recorded in a date range, by card
// number or name; add, end and delete a leave.

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace yoga {
class Dataset;
namespace ui {
class DBGrid;
}

class ThyqjForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyqjForm(QWidget *parent = nullptr);

    // The opener's steps without the right check: the last 30 days, the
    // search cleared, the list read.
    void prepare();
    // "查询": ADOQ_hyqj for the window's range and search, laid out, the row of
    // selectId selected when it is listed; false (and the refusal shown) when
    // the range cannot be queried.
    bool query(qint64 selectId = 0);

    Dataset *ADOQ_hyqj;
    QLineEdit *Edit1;
    QDateEdit *DateEdit1, *DateEdit2;
    QPushButton *BitBtn1;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;
    ui::DBGrid *DBGrid1;

public Q_SLOTS:
    void BitBtn1Click();       // 查询
    void SpeedButton1Click();  // 增加
    void SpeedButton2Click();  // 销假
    void SpeedButton3Click();  // 删除

protected:
    void done(int r) override;
};

extern ThyqjForm *hyqjForm;

// "会员请假管理" of the main window: the right, then the list.
void openLeaveList();
void showLeaveList();

// The front desk's BitBtn17 "删除请假": the shown member's selected leave.
void DeleteLeaveFromFrontDesk();

}  // namespace yoga

#pragma once
// "日常支出": the expenses of a date range, narrowed by item, added,
// changed, deleted, printed and summed up per item in a pie chart.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace yoga {
class Dataset;
namespace ui {
class DBGrid;
}

class TrczcForm : public QDialog {
    Q_OBJECT
public:
    explicit TrczcForm(QWidget *parent = nullptr);

    // The opener's steps without the right check: the item list, the last
    // 30 days listed.
    void prepare();
    // The list read again with the two date fields (its item filter kept),
    // on the row of id or the one that took its place.
    void reopenList(qint64 id);
    // "支出统计" up to showing the pie: the totals per item of the two date
    // fields drawn; false, with the refusal shown, when they make no range.
    bool drawTotals();

    Dataset *ADOQ_fyzc, *ADOQ_fyzctj;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton5, *SpeedButton7, *SpeedButton8;
    QComboBox *ComboBox1;
    QDateEdit *DateEdit1, *DateEdit2;
    QPushButton *BitBtn1, *BitBtn2;
    ui::DBGrid *DBGrid1;

public Q_SLOTS:
    void BitBtn1Click();       // 查询
    void BitBtn2Click();       // 支出统计
    void ComboBox1Change();
    void SpeedButton1Click();  // 添加支出
    void SpeedButton2Click();  // 删除
    void SpeedButton3Click();  // 修改
    void SpeedButton5Click();  // 打印
    void SpeedButton8Click();  // 设置支出项目

protected:
    void done(int r) override;  // every way of closing

private:
    void filterByItem();
};

extern TrczcForm *rczcForm;

// "日常支出" (toolbar): the right, then the list.
void openExpenses();
// The list without the check (the main window's table has made it).
void showExpenses();

}  // namespace yoga

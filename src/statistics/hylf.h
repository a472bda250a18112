#pragma once
// The visit statistics "会员来访统计": every visit of a range, the visits
// per member, the members not seen for a number of days, and the visitor
// flow by day, month, card type or sex as a bar chart; each tab printed.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace yoga {
namespace printing {
class Chart;
}
namespace ui {
class DBGrid;
}

class ThylfForm : public QDialog {
    Q_OBJECT
public:
    explicit ThylfForm(QWidget *parent = nullptr);

    // The opener's steps without the right check: the month so far on the
    // two lists, no absent member listed, the chart empty, the first tab.
    void prepare();

    QPushButton *SpeedButton1, *SpeedButton3;  // 打印, 退出
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4;
    // 会员来访明细
    QLineEdit *Edit1;
    QDateEdit *DateEdit1, *DateEdit2;
    QPushButton *BitBtn1;
    ui::DBGrid *DBGrid1;
    // 会员来访汇总
    QLineEdit *Edit2;
    QDateEdit *DateEdit3, *DateEdit4;
    QPushButton *BitBtn2;
    ui::DBGrid *DBGrid2;
    // 会员最近来访
    QLineEdit *Edit4, *Edit3;  // the search; the days
    QPushButton *BitBtn3;
    ui::DBGrid *DBGrid3;
    // 客户流量分析
    QComboBox *ComboBox1;
    QDateEdit *DateEdit5, *DateEdit6;
    QPushButton *BitBtn4;
    printing::Chart *DBChart1;

public Q_SLOTS:
    void BitBtn1Click();  // 查询 the visits
    void BitBtn2Click();  // 查询 the visits per member
    void BitBtn3Click();  // 查询 the absent members
    void BitBtn4Click();  // 查询 the flow
    void SpeedButton1Click();  // 打印 the tab shown

protected:
    void done(int r) override;

private:
    void openAbsentMembers();
};

extern ThylfForm *hylfForm;

// "会员来访统计" (navigation item, N30 and the statistics hub): the right, then the window.
void openVisitStatistics();
void showVisitStatistics();

}  // namespace yoga

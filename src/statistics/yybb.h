#pragma once
// The business report "营业报表": the payments, sales and lesson packages of
// a day, the month so far or a chosen range, on three pages, and their
// totals with the locker rents and the cash income on a fourth; each page
// printed.

#include "statistics/business.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace yoga {
namespace ui {
class DBGrid;
}

class TyybbForm : public QDialog {
    Q_OBJECT
public:
    explicit TyybbForm(QWidget *parent = nullptr);

    // The opener's steps without the right check: today chosen, the totals'
    // placeholders, the three lists empty, the totals page in front.
    void prepare();

    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;  // 当天营业, 当月营业, 自定义查询
    QDateEdit *DateEdit1, *DateEdit2;
    QPushButton *BitBtn1;                      // 统计
    QPushButton *SpeedButton1, *SpeedButton3;  // 打印, 退出
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4;  // 会员交费情况 … 综合情况
    ui::DBGrid *DBGrid1, *DBGrid2, *DBGrid3;
    // 综合情况: the range, then the values in the order of their groups
    QLabel *Label19;
    QLabel *Label20, *Label21, *Label36, *Label37;            // 会员交费情况
    QLabel *Label22, *Label23, *Label24, *Label25;            // 会员消费情况
    QLabel *Label26, *Label27, *Label28;                      // 购买私教情况
    QLabel *Label38, *Label39, *Label40;                      // 衣柜出租情况
    QLabel *Label29;                                          // 现金收入

public Q_SLOTS:
    void BitBtn1Click();       // 统计
    void SpeedButton1Click();  // 打印 the page in front
    void periodChosen();

protected:
    void done(int r) override;

private:
    BusinessPeriod period() const;
    DayRange range() const;
    void openLists(const Params &rq);
};

extern TyybbForm *yybbForm;

// "营业报表" (navigation item, N26 and the statistics hub): the right, then the window.
void openBusinessReport();
void showBusinessReport();

}  // namespace yoga

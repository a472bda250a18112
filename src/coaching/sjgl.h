#pragma once
// The coaching hub "私教管理": lesson balances per member, coach and item;
// the packages bought and the lessons taken in a date range; deleting a
// package, three reports, and the purchase, lesson and item windows.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace yoga {
namespace ui {
class DBGrid;
}

class TsjglForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjglForm(QWidget *parent = nullptr);

    // The opener's steps before showing: lists, dates, card fields and
    // choices reset, the lists opened.
    void prepare();
    // The purchase and lesson windows, opened from here, refresh the hub.
    void refreshAfterPurchase();
    void refreshAfterLesson();

    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2;  // "私教购买", "私教消费"
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton8;
    QRadioButton *RadioButton1, *RadioButton2;
    QStackedWidget *PageControl2;  // 汇总记录 and 明细记录, their own tabs hidden
    QWidget *SummaryPage, *DetailPage;
    // 汇总记录
    QComboBox *ComboBox1, *ComboBox4;
    QLineEdit *Edit1;
    QPushButton *BitBtn1;
    QLabel *Panel5;
    ui::DBGrid *DBGrid1, *DBGrid2;
    // 明细记录
    QLineEdit *Edit2;
    QDateEdit *DateEdit1, *DateEdit2;
    QComboBox *ComboBox2, *ComboBox5;
    QPushButton *BitBtn2;
    ui::DBGrid *DBGrid3;
    // 私教消费
    QDateEdit *DateEdit3, *DateEdit4;
    QLineEdit *Edit3;
    QComboBox *ComboBox3, *ComboBox6;
    QPushButton *BitBtn3;
    QPushButton *SpeedButton5, *SpeedButton6, *SpeedButton7;
    ui::DBGrid *DBGrid4;

public Q_SLOTS:
    void BitBtn1Click();  // 查询 the balances
    void BitBtn2Click();  // 查询 the packages bought
    void BitBtn3Click();  // 查询 the lessons
    void SpeedButton1Click();
    void SpeedButton2Click();  // 删除记录
    void SpeedButton3Click();  // 打印 on 私教购买
    void SpeedButton5Click();
    void SpeedButton6Click();  // 打印 on 私教消费
    void SpeedButton8Click();
    void showPage();           // 汇总记录 / 明细记录

protected:
    void hideEvent(QHideEvent *e) override;

private:
    void openBalances();
    void openPackages();
    void openLessons();
    // The purchases of the balance row's member (the first, or the one clicked).
    void showMemberPackages(int balanceRow = 0);
};

extern TsjglForm *sjglForm;

// "私教管理" of the main window (navigation item and N35): the right, then the hub.
void openCoachingHub();
// The hub without the check (the main window's table has made it).
void showCoachingHub();

}  // namespace yoga

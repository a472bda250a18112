#pragma once
// The locker management window "衣柜管理": every locker with its state and
// renter, the rental records of a range of days, and from it the rental,
// renewal and return of the selected locker and both lists printed.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace yoga {
namespace ui {
class DBGrid;
}

class TygglForm : public QDialog {
    Q_OBJECT
public:
    explicit TygglForm(QWidget *parent = nullptr);

    // The opener's preparation: searches cleared, both lists for today.
    void prepare();

    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2;  // 衣柜状态, 衣柜出租记录
    QLineEdit *Edit1, *Edit2;
    QComboBox *ComboBox1, *ComboBox2;
    QDateEdit *DateEdit1, *DateEdit2;
    QPushButton *BitBtn1, *BitBtn2;
    ui::DBGrid *DBGrid1, *DBGrid2;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton6;

public Q_SLOTS:
    void BitBtn1Click();  // 查询 the lockers
    void BitBtn2Click();  // 查询 the rental records
    void SpeedButton1Click();  // 衣柜出租
    void SpeedButton2Click();  // 衣柜续费
    void SpeedButton3Click();  // 会员退柜
    void SpeedButton4Click();  // 打印

protected:
    void done(int r) override;

private:
    void lockerClicked();
    // After a rental, renewal or return: both lists again, the locker still selected.
    void refreshAfterChange();
};

extern TygglForm *ygglForm;

// "衣柜查询管理" of the main window and of the statistics hub: the right
// "衣柜查询管理", then the window.
void openLockerManagement();
// The window without the check (the main window's table has made it).
void showLockerManagement();

}  // namespace yoga

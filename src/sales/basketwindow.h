#pragma once
// The window a sale and a return share: the member shown at the front desk,
// the basket 临时会员消费 with the goods list and the staff list over it, the
// total with its points, the payment kinds and the checkout. The sale window
// "会员消费" and the return window "会员退货" are this window run one way or
// the other.

#include "sales/consumption.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace yoga {
namespace ui {
class DBGrid;
}

class TBasketForm : public QDialog {
    Q_OBJECT
public:
    TBasketForm(SaleDirection direction, QWidget *parent = nullptr);

    SaleDirection direction() const { return way; }

    // The front-desk opener's steps before the window shows: the right, a
    // member shown and still there, the card password, the window filled
    // and the basket emptied. False when refused.
    bool prepareFromFrontDesk();
    void openFromFrontDesk();

    // After the line editor changed the line at a position: the basket read
    // again with that line current, the total and the points again.
    void basketChanged(int position);

    double Discount = 1;  // the rate Label16 shows, the one new lines take
    double Rate = 0;      // yuan per point

    // 会员信息
    QLabel *Label13, *Label14, *Label15, *Label16, *Label17, *Label18;
    // 添加商品信息
    QLineEdit *Edit1;  // goods search
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;  // 查询, 修改, 删除
    ui::DBGrid *DBGrid1;  // the basket
    // the goods panel
    QWidget *Panel2;
    ui::DBGrid *DBGrid2;
    QLineEdit *Edit3;  // quantity
    QPushButton *BitBtn6, *BitBtn7;  // 确定, 取消
    // the staff panel
    QGroupBox *GroupBox4;
    QLabel *Label23, *Label24;  // service code and name
    ui::DBGrid *DBGrid3;
    QToolButton *SpeedButton1, *SpeedButton2;  // 选中, 取消
    // 会员消费情况
    QLineEdit *CurrencyEdit1;  // total
    QLineEdit *CurrencyEdit2;  // points rate
    QLabel *Label19;           // points preview
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
    QLineEdit *Edit2;  // remark
    QPushButton *BitBtn4, *BitBtn5;  // checkout, 关闭返回

public Q_SLOTS:
    void BitBtn1Click();  // 查询
    void BitBtn2Click();  // 修改
    void BitBtn3Click();  // 删除
    void BitBtn4Click();  // 收费确定 / 退费确定
    void BitBtn6Click();  // add the goods row
    void BitBtn7Click();  // close the goods list
    void SpeedButton1Click();  // the serving employee
    void SpeedButton2Click();

protected:
    void reject() override;  // 关闭返回 and the close box close the lists too

private:
    void fill(const SaleMember &m);
    void showTotal();
    void showBasket(int position);
    int currentLine() const;
    bool staffPanelOpen() const;
    void openStaffPanel(const QString &code, const QString &name);
    void closeStaffPanel();
    void closeGoodsList();
    void hidePanel(QWidget *panel);
    void closeLists();
    PayKind payKind() const;

    SaleDirection way;
    QButtonGroup *payKinds;
    int addedLine = -1;  // the line the staff panel chooses the employee of
};

}  // namespace yoga

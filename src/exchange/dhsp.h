#pragma once
// The exchange window "兑换商品": the member shown at the front desk spends
// points on exchangeable goods or on membership days, collected in the
// basket 临时兑换商品 and saved at once. Opened from the desk's "增加商品";
// its "删除商品" deletes one saved exchange.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace yoga {
class Dataset;
namespace ui {
class DBGrid;
}

class TdhspForm : public QDialog {
    Q_OBJECT
public:
    explicit TdhspForm(QWidget *parent = nullptr);

    // The opener's steps once the member is known: his labels, the goods,
    // the basket emptied, the search cleared.
    void prepare();

    qint64 MemberPoints = 0;  // the points the desk shows, for the days dialog
    QString OpenDate;         // the desk's opening date; empty: not opened
    QString ExpiryDate;       // the desk's expiry; empty: a counted card

    Dataset *ADODS_kdhsp;
    QLabel *Label6, *Label7, *Label8, *Label9;
    QLineEdit *Edit1;
    ui::DBGrid *DBGrid1, *DBGrid2;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;

public Q_SLOTS:
    void Edit1Change();
    void BitBtn1Click();  // 增加
    void BitBtn2Click();  // 删除
    void BitBtn3Click();  // 保存

protected:
    void hideEvent(QHideEvent *e) override;

private:
    void reopenBasket(int select);
};

extern TdhspForm *dhspForm;

// The desk's "增加商品": the right "增加兑换商品", a member shown, the window.
void ExchangeFromFrontDesk();
// The desk's "删除商品": the right "删除兑换商品", the exchange selected, the question.
void DeleteExchangeFromFrontDesk();

}  // namespace yoga

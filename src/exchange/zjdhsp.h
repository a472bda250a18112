#pragma once
// The goods line editor of the exchange "增加兑换商品": the quantity of one
// exchangeable goods and the points it costs, appended to the basket.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace yoga {
class Row;

class TzjdhspForm : public QDialog {
    Q_OBJECT
public:
    explicit TzjdhspForm(QWidget *parent = nullptr);

    // "增加" on a goods of the exchange list.
    void prepare(const Row &goods);

    qint64 UnitPoints = 0;  // 兑换积分 of one unit

    QLabel *Label6, *Label7;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void Edit1Change();
    void BitBtn1Click();
};

extern TzjdhspForm *zjdhspForm;

}  // namespace yoga

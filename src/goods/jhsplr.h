#pragma once
// The purchase line editor "进货商品录入": the goods, its purchase price and
// quantity, the line total, and the goods' purchase history. Its twin, the
// purchase-return line editor, is the same window for returns.

#include "goods/stockjournal.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace yoga {
class Dataset;
class Row;
namespace ui {
class DBGrid;
}

class TjhsplrForm : public QDialog {
    Q_OBJECT
public:
    explicit TjhsplrForm(QWidget *parent = nullptr);

    // A goods of a list ("加入所选商品"), or the basket line at a position ("修改").
    void prepareAdd(const Row &goods);
    void prepareModify(const Row &line, int position);

    enum Mode { Modifying = 0, Adding = 1 };
    Mode AddMode = Modifying;
    int BasketPosition = -1;  // the line a change writes

    const StockKind Kind;  // Purchase, or PurchaseReturn for the twin
    Dataset *History;      // the goods' lines of the kind: ADOQ_jhls, ADOQ_thls
    QLabel *Label10, *Label11, *Label12, *Label13, *Label14, *Label15, *Label16;
    QLineEdit *CurrencyEdit1, *Edit1;
    ui::DBGrid *DBGrid1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
    void showTotal();

protected:
    TjhsplrForm(StockKind kind, QWidget *parent);
    void hideEvent(QHideEvent *e) override;

private:
    void openHistory(const QString &code);
};

extern TjhsplrForm *jhsplrForm;

}  // namespace yoga

#pragma once
// The purchase window "商品进货": stock-counted goods found by a search or
// by category, collected in the purchase basket 选择商品 through the line
// editor, and booked into stock on "确定". Its twin, the purchase-return
// window, is the same window booking the basket out of stock.

#include "goods/stockjournal.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace yoga {
class Dataset;
class TjhsplrForm;
namespace ui {
class DBGrid;
}

class TspjhForm : public QDialog {
    Q_OBJECT
public:
    explicit TspjhForm(QWidget *parent = nullptr);

    // The opener's steps before the window shows: both goods lists, the
    // tree, the basket emptied, the search cleared, the first page.
    void prepare();

    const StockKind Kind;  // Purchase, or PurchaseReturn for the twin

    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5;
    QTabWidget *PageControl1;
    ui::DBGrid *DBGrid1, *DBGrid2, *DBGrid3;
    QTreeWidget *TreeView1;

public Q_SLOTS:
    void Edit1Change();
    void TreeView1MouseDown(QTreeWidgetItem *node);
    void BitBtn1Click();  // 加入所选商品
    void BitBtn2Click();  // 修改
    void BitBtn3Click();  // 删除
    void BitBtn4Click();  // 确定

protected:
    TspjhForm(StockKind kind, QWidget *parent);
    void hideEvent(QHideEvent *e) override;
    // The line editor of the kind.
    virtual TjhsplrForm *lineEditor() const;

private:
    void addLine(ui::DBGrid *source);
    void reopenBasket(int select);
};

extern TspjhForm *spjhForm;

// "商品进货" (navigation item and N20): the right, then the window.
void openPurchases();
// The window without the check (the main window's table has made it).
void showPurchases();

}  // namespace yoga

#pragma once
// The stock window "当前库存查询": the current stock of every counted goods,
// narrowed by category and name, printed as "库存查询报表"; "查看明细"
// opens one goods' journal.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace yoga {
class Dataset;
namespace ui {
class DBGrid;
}

class TkccxForm : public QDialog {
    Q_OBJECT
public:
    explicit TkccxForm(QWidget *parent = nullptr);

    // The opener's steps: the goods, the search boxes emptied.
    void prepare();

    Dataset *ADODS_kccx;
    QLineEdit *Edit1, *Edit2;
    QPushButton *BitBtn1;
    QPushButton *SpeedButton1, *SpeedButton3, *SpeedButton4;
    ui::DBGrid *DBGrid1;

public Q_SLOTS:
    void BitBtn1Click();       // 查询
    void SpeedButton1Click();  // 查看明细
    void SpeedButton3Click();  // 打印

protected:
    void hideEvent(QHideEvent *e) override;
};

extern TkccxForm *kccxForm;

// "商品库存查询" (navigation item and N19): the right, then the window.
void openStockQuery();
// The window without the check (the main window's table has made it).
void showStockQuery();

}  // namespace yoga

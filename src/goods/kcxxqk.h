#pragma once
// The stock detail "库存详细情况": one goods and its journal rows of every
// kind between two days, in the order they were written.

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace yoga {
class Dataset;
class Row;
namespace ui {
class DBGrid;
}

class TkcxxqkForm : public QDialog {
    Q_OBJECT
public:
    explicit TkcxxqkForm(QWidget *parent = nullptr);

    // "查看明细" on a goods of the stock list: its labels, this month to today.
    void prepare(const Row &goods);

    Dataset *ADOQ_kcmx;
    QLabel *Label7, *Label8, *Label9, *Label10;
    QDateEdit *DateEdit1, *DateEdit2;
    QPushButton *BitBtn1;
    ui::DBGrid *DBGrid1;

public Q_SLOTS:
    void BitBtn1Click();  // 查询

protected:
    void hideEvent(QHideEvent *e) override;
};

extern TkcxxqkForm *kcxxqkForm;

}  // namespace yoga

#pragma once
// The goods editor "商品信息录入": a new goods with its opening stock, or a
// change of one, with the category chosen from the tree on a panel of its own.

#include "goods/goods.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace yoga {
class Row;

class TspxxlrForm : public QDialog {
    Q_OBJECT
public:
    explicit TspxxlrForm(QWidget *parent = nullptr);

    // The list's "增加" and "修改": the fields reset or filled from its row.
    void prepareAdd();
    void prepareModify(const Row &goods);
    GoodsInput input() const;

    enum Mode { Modifying = 0, Adding = 1 };
    Mode AddMode = Modifying;
    // Id of the chosen category, -1 until one is chosen on add.
    qint64 CategoryId = -1;

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6;
    QPushButton *SpeedButton2;
    QComboBox *ComboBox1;
    QLineEdit *CurrencyEdit1, *CurrencyEdit2;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    QPushButton *BitBtn1, *BitBtn2;
    // The category chooser.
    QFrame *Panel1;
    QTreeWidget *TreeView1;
    QPushButton *BitBtn3, *BitBtn4;

public Q_SLOTS:
    void BitBtn1Click();
    void SpeedButton2Click();
    void BitBtn3Click();
    void CheckBox1Click();
    void CheckBox2Click();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void resetPanel();
};

extern TspxxlrForm *spxxlrForm;

}  // namespace yoga

#pragma once
// The goods list "商品基本信息": the category tree and its buttons on the
// left, the goods grid and its buttons on the right.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace yoga {
class Dataset;
namespace ui {
class DBGrid;
}

class TspxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TspxxForm(QWidget *parent = nullptr);

    // The opener's steps before the window shows: the goods, the tree, the
    // search boxes emptied, no node selected.
    void prepare();
    // Opens the goods again (the filter stays) and lays out the grid.
    void reopenList();

    // Absolute index of the selected node, -1 when none.
    int SelectedNodeIndex = -1;

    Dataset *ADODS_spxx;
    QLineEdit *Edit1, *Edit2;
    QTreeWidget *TreeView1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5;
    ui::DBGrid *DBGrid1;

public Q_SLOTS:
    void TreeView1MouseDown(QTreeWidgetItem *node);
    void Edit1KeyPress();  // Enter: the category search
    void BitBtn1Click();   // 查询
    void BitBtn2Click();   // 添加类别
    void BitBtn3Click();   // 修改类别
    void BitBtn4Click();   // 删除类别
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();

protected:
    void hideEvent(QHideEvent *e) override;
};

extern TspxxForm *spxxForm;

// "商品基本信息" (navigation item and N5): the right, then the list.
void openGoodsList();
// The list without the check (the main window's table has made it).
void showGoodsList();

}  // namespace yoga

#pragma once
// The member list "会员基本信息": card types on the left, the members of
// ADODS_hyxx on the right, and the ways to every member window.

#include <QDialog>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace yoga {
namespace ui {
class DBGrid;
}

class ThyxxForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyxxForm(QWidget *parent = nullptr);

    // The opener's preparation: the type tree, the active members, an
    // unticked "显示禁用会员" and an empty search.
    void prepare();

    QTreeWidget *TreeView1;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton7,
        *SpeedButton8;
    QLineEdit *Edit1;
    QPushButton *BitBtn1, *BitBtn2;
    QCheckBox *CheckBox1;
    ui::DBGrid *DBGrid1;
    QMenu *PopupMenu1;
    QAction *N1, *N2, *N3;  // 会员注销, 会员换卡, 调整其它信息

public Q_SLOTS:
    void TreeView1Click(QTreeWidgetItem *node);
    void BitBtn1Click();      // 查询
    void BitBtn2Click();      // 高级查询
    void CheckBox1Click();    // 显示禁用会员
    void SpeedButton1Click();  // 添加会员
    void SpeedButton2Click();  // 修改会员
    void SpeedButton3Click();  // 删除会员
    void SpeedButton4Click();  // 会员交费
    void SpeedButton5Click();  // 打印
    void N1Click();
    void N2Click();
    void N3Click();

protected:
    void done(int r) override;

private:
    void reselect(const QString &card);
};

extern ThyxxForm *hyxxForm;

// The openers of "会员管理": with the right check, and without it (the main
// window's table checks it).
void openMemberList();
void showMemberList();

}  // namespace yoga

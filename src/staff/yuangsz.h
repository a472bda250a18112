#pragma once
// The employee list "员工信息": search by title and name, the staff who
// left shown or not, add, modify, delete and print.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace yoga {
class Dataset;
namespace ui {
class DBGrid;
}

class TyuangszForm : public QDialog {
    Q_OBJECT
public:
    explicit TyuangszForm(QWidget *parent = nullptr);

    // The opener's steps without the right check: the list without the
    // staff who left, the title box, the search cleared; shown modally.
    void prepare();
    // ADODS_ygxx read again under its filter and laid out, on the row of id
    // or the one that took its place.
    void reopenList(qint64 id);

    Dataset *ADODS_ygxx;
    QComboBox *ComboBox1;
    QLineEdit *Edit1;
    QCheckBox *CheckBox1;
    QPushButton *BitBtn1;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton6;
    ui::DBGrid *DBGrid1;

public Q_SLOTS:
    void BitBtn1Click();    // 查询
    void CheckBox1Click();  // 显示离职员工
    void SpeedButton1Click();  // 添加
    void SpeedButton2Click();  // 修改
    void SpeedButton3Click();  // 删除
    void SpeedButton4Click();  // 全部
    void SpeedButton5Click();  // 打印

protected:
    void done(int r) override;  // every way of closing
};

extern TyuangszForm *yuangszForm;

// "员工设置" (navigation item and N38): the right, then the list.
void openEmployees();
// The list without the check (the main window's table has made it).
void showEmployees();

}  // namespace yoga

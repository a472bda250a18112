#pragma once
// The job titles "职务": kept and chosen from the employee editor; and the
// entry dialog of a new title.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace yoga {
class Dataset;
namespace ui {
class DBGrid;
}

class TzwlrForm : public QDialog {
    Q_OBJECT
public:
    explicit TzwlrForm(QWidget *parent = nullptr);

    // The editor's "职务设置": the titles read and laid out, shown modally.
    void showList();

    Dataset *ADODS_zw;
    ui::DBGrid *DBGrid1;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;

public Q_SLOTS:
    void SpeedButton1Click();  // 增加
    void SpeedButton2Click();  // 删除
    void SpeedButton3Click();  // 确定

protected:
    void done(int r) override;
};

class TzwlrsForm : public QDialog {
    Q_OBJECT
public:
    explicit TzwlrsForm(QWidget *parent = nullptr);

    // "增加" of the title list: an empty name, shown modally; the new
    // title's id, 0 when none was saved.
    qint64 addTitle();

    QLineEdit *Edit1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();  // 保存

private:
    qint64 saved = 0;
};

extern TzwlrForm *zwlrForm;
extern TzwlrsForm *zwlrsForm;

}  // namespace yoga

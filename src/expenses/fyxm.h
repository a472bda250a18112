#pragma once
// "支出项目": the expense items, added and deleted.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace yoga {
class Dataset;
namespace ui {
class DBGrid;
}

class TfyxmForm : public QDialog {
    Q_OBJECT
public:
    explicit TfyxmForm(QWidget *parent = nullptr);

    // "设置支出项目" of the expense list: the items listed, the fields cleared.
    void prepare();

    Dataset *ADODS_fyxm;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3;
    QLineEdit *Edit1, *Edit2;
    ui::DBGrid *DBGrid1;

public Q_SLOTS:
    void SpeedButton1Click();  // 增加
    void SpeedButton2Click();  // 删除

protected:
    void done(int r) override;
};

extern TfyxmForm *fyxmForm;

}  // namespace yoga

#pragma once
// The restore dialog: a backup file copied back over the database.

#include <QDialog>

class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace yoga {

class TrestoreForm : public QDialog {
    Q_OBJECT
public:
    explicit TrestoreForm(QWidget *parent = nullptr);

    QLabel *Label2;
    QLineEdit *Edit1;  // the backup file
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;
    QFileDialog *OpenDialog1;

public Q_SLOTS:
    void BitBtn1Click();  // 恢复
    void BitBtn2Click();  // 选择文件
};

extern TrestoreForm *restoreForm;

// The openers: permission "数据恢复", Edit1 := the default folder, shown modally.
void openRestore();
// The window without the check (the main window's table has made it).
void showRestore();

}  // namespace yoga

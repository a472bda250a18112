#pragma once
// The backup dialog: the database copied as yoga.qzb into a chosen folder.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace yoga {

class TbackupForm : public QDialog {
    Q_OBJECT
public:
    explicit TbackupForm(QWidget *parent = nullptr);

    QLabel *Label2;
    QLineEdit *Edit1;  // the target folder
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;

public Q_SLOTS:
    void BitBtn1Click();  // 备份
    void BitBtn2Click();  // 选择路径
};

extern TbackupForm *backupForm;

// The openers: permission "数据备份", Edit1 := the default folder, shown modally.
void openBackup();
// The window without the check (the main window's table has made it).
void showBackup();

}  // namespace yoga

#pragma once
// The cleanup dialog: the business journals emptied.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace yoga {

class TsjqlForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjqlForm(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
    QPushButton *BitBtn1;

public Q_SLOTS:
    void BitBtn1Click();  // 开始清理, without a further question
};

extern TsjqlForm *sjqlForm;

// The openers: permission "数据清理", shown modally.
void openCleanup();
// The window without the check (the main window's table has made it).
void showCleanup();

}  // namespace yoga

#pragma once
// The input-method choice, the about box, the introduction and the manual.

#include <QDialog>

class QComboBox;
class QPushButton;
class QPlainTextEdit;

namespace yoga {

class TsrfForm : public QDialog {
    Q_OBJECT
public:
    explicit TsrfForm(QWidget *parent = nullptr);
    QComboBox *ComboBox1;
    QPushButton *BitBtn1, *BitBtn2;
public Q_SLOTS:
    void BitBtn1Click();
};

class TbqxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TbqxxForm(QWidget *parent = nullptr);
};

class TxtjsForm : public QDialog {
    Q_OBJECT
public:
    explicit TxtjsForm(QWidget *parent = nullptr);
    QPlainTextEdit *Memo1;
    QPushButton *BitBtn1;
};

extern TsrfForm *srfForm;
extern TbqxxForm *bqxxForm;
extern TxtjsForm *xtjsForm;

// Opens "readme.htm" of the program folder with the desktop's viewer, or
// says "操作手册不存在！".
void openManual(QWidget *parent);

}  // namespace yoga

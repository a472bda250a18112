#pragma once
// The add-operator dialog "操作人员": a name and a password typed twice.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace yoga {

class TgzrysingleForm : public QDialog {
    Q_OBJECT
public:
    explicit TgzrysingleForm(QWidget *parent = nullptr);
    void prepare();  // "增加": the three fields emptied

    QLineEdit *Edit1, *Edit2, *Edit3;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
};

extern TgzrysingleForm *gzrysingleForm;

}  // namespace yoga

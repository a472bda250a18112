#pragma once
// The coaching item editor "私教项目": a new item, or an item's name and price.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace yoga {
class Row;

class TsjxmForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjxmForm(QWidget *parent = nullptr);

    // "添加" and "修改" of the item list: fill the fields, set the mode.
    void prepareAdd();
    void prepareModify(const Row &item);

    enum Mode { Modifying = 0, Adding = 1 };
    Mode AddMode = Modifying;

    QLineEdit *Edit1, *Edit2, *CurrencyEdit1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
};

extern TsjxmForm *sjxmForm;

}  // namespace yoga

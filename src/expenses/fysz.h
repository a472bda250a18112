#pragma once
// The entry dialog "日常支出": one expense booked today, or changed.

#include "expenses/expenses.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace yoga {
class Row;

class TfyszForm : public QDialog {
    Q_OBJECT
public:
    explicit TfyszForm(QWidget *parent = nullptr);

    enum Mode { Modifying = 0, Adding = 1 };
    Mode AddMode = Modifying;
    qint64 RecordId = 0;  // 编号 of the expense modified

    // "添加支出" and "修改" of the list: the lists filled, the fields set.
    void prepareAdd();
    void prepareModify(const Row &expense);
    ExpenseInput input() const;

    QComboBox *ComboBox1;    // 名称
    QLineEdit *CurrencyEdit1;  // 费用金额
    QComboBox *ComboBox2;    // 经办人
    QLineEdit *Edit1;        // 备注
    QPushButton *BitBtn2, *BitBtn3;

public Q_SLOTS:
    void BitBtn2Click();  // 确定

private:
    void fillLists(const QString &item, const QString &handler);
};

extern TfyszForm *fyszForm;

}  // namespace yoga

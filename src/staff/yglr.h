#pragma once
// The employee editor "员工信息": one employee added or changed.

#include "staff/staff.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace yoga {
class Row;

class TyglrForm : public QDialog {
    Q_OBJECT
public:
    explicit TyglrForm(QWidget *parent = nullptr);

    enum Mode { Modifying = 0, Adding = 1 };
    Mode AddMode = Modifying;
    qint64 RecordId = 0;  // 编号 of the employee modified

    // "添加" and "修改" of the list: the fields filled, the mode set.
    void prepareAdd();
    void prepareModify(const Row &employee);
    // The title box refilled, with one title selected (nothing when it is
    // not among them).
    void setTitles(const QStringList &titles, const QString &selected);
    EmployeeInput input() const;

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
    QComboBox *ComboBox1, *ComboBox2;
    QToolButton *SpeedButton1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();       // 确定
    void SpeedButton1Click();  // 职务设置
};

extern TyglrForm *yglrForm;

}  // namespace yoga

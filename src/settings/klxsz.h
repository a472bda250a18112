#pragma once
// The card-type editor: add a type, or change one's numbers and window.

#include "settings/cardtypes.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace yoga {
class Row;

class TklxszForm : public QDialog {
    Q_OBJECT
public:
    explicit TklxszForm(QWidget *parent = nullptr);

    // "增加类型" and "修改类型" of the list: fill the fields, set the mode.
    void prepareAdd();
    void prepareModify(const Row &listRow);
    CardTypeInput input() const;

    enum Mode { Modifying = 0, Adding = 1 };
    Mode AddMode = Modifying;
    qint64 RecordId = 0;

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    QLineEdit *CurrencyEdit1;
    QCheckBox *CheckBox1;
    QRadioButton *RadioButton1, *RadioButton2;
    QLineEdit *MaskEdit1, *MaskEdit2;
    QCheckBox *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7, *CheckBox8;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();

private:
    void resetWindow();
    void showWindowControls();
    void enableWindowControls();
    QCheckBox *dayBox(int i) const;
    QList<QWidget *> dailyControls, weekdayControls;
};

extern TklxszForm *klxszForm;

}  // namespace yoga

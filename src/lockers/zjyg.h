#pragma once
// The locker editor "衣柜信息": a numbered series of new lockers, or one
// locker's number, name, deposit, state and remark.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace yoga {
class Row;

class TzjygForm : public QDialog {
    Q_OBJECT
public:
    explicit TzjygForm(QWidget *parent = nullptr);

    enum Mode { Modifying = 0, Adding = 1 };
    Mode AddMode = Modifying;
    qint64 RecordId = 0;  // 编号 of the locker modified

    // The list's "增加衣柜" and "修改衣柜" (a row of ADODS_ygsz).
    void prepareAdd();
    void prepareModify(const Row &locker);

    QLabel *Label1, *Label2;  // the captions of Edit1 and Edit2
    QLineEdit *Edit1, *Edit2, *Edit3;
    QLineEdit *CurrencyEdit1;
    QComboBox *ComboBox1;
    QPlainTextEdit *Memo1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();

private:
    void setMode(Mode mode);
    QList<QWidget *> prefixControls, stateControls;
};

extern TzjygForm *zjygForm;

}  // namespace yoga

#pragma once
// "会员注销": cancels the member chosen in the member list, or takes the
// cancellation back.

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace yoga {
class Row;

class ThyzxForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyzxForm(QWidget *parent = nullptr);

    // The opener's preparation from the list's row: "注销" ticked.
    void prepare(const Row &member);

    QLabel *Label5, *Label6, *Label7, *Label8;  // name, type, state, expiry
    QRadioButton *RadioButton1, *RadioButton2;  // 注销, 撤销注销
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();

private:
    QString card;
};

extern ThyzxForm *hyzxForm;

// The member list's "会员注销" on its current row (nothing when none): true
// when the state was written.
bool OpenCancellation(const Row *current);

}  // namespace yoga

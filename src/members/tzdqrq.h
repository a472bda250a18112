#pragma once
// "调整其它信息": the super user sets the expiry, the points and the
// remaining visits of an opened card directly.

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace yoga {
class Row;

class TtzdqrqForm : public QDialog {
    Q_OBJECT
public:
    explicit TtzdqrqForm(QWidget *parent = nullptr);

    void prepare(const Row &member);

    QDateEdit *DateEdit1;  // 到期日期; empty: the card never expires
    QLineEdit *Edit1, *Edit2;  // 会员积分, 有效次数
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();

private:
    QString card;
};

extern TtzdqrqForm *tzdqrqForm;

// The member list's "调整其它信息" on its current row: super user only, an
// opened card only. True when the values were written.
bool OpenAdjustment(const Row *current);

}  // namespace yoga

#pragma once
// "会员换卡": moves the member chosen in the member list, with his whole
// history, to a new card number.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace yoga {
class Row;

class ThyhkForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyhkForm(QWidget *parent = nullptr);

    // The opener's preparation from the list's row: the old number, an empty new one.
    void prepare(const Row &member);

    QLabel *Label11;                            // the old card number
    QLabel *Label7, *Label8, *Label9, *Label10;  // name, type, state, expiry
    QLineEdit *Edit1;                           // the new card number
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
};

extern ThyhkForm *hyhkForm;

// The member list's "会员换卡" on its current row (nothing when none): the
// card password first when the card has one. Returns the new card number,
// empty when nothing was changed.
QString OpenCardChange(const Row *current);

}  // namespace yoga

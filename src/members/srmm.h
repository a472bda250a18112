#pragma once
// The card password prompt "请输入密码": shows who the member is and takes
// the card's password before a sale, a return or a card change.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace yoga {
class Row;

class TsrmmForm : public QDialog {
    Q_OBJECT
public:
    explicit TsrmmForm(QWidget *parent = nullptr);

    // The callers' preparation: the member's values, an empty entry, not
    // confirmed, the stored password to compare with.
    void prepare(const QString &card, const QString &name, const QString &state, const QString &expiry,
                 const QString &storedPassword);

    QString ExpectedPassword;
    bool Confirmed = false;

    QLabel *Label6, *Label7, *Label8, *Label9;  // card, name, state, expiry
    QLineEdit *Edit1;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
};

extern TsrmmForm *srmmForm;

// Asks for a member's card password when the card has one: true when it has
// none or it was typed right, false when the prompt was cancelled.
bool CardPasswordGiven(const Row &member);
// The same for the member shown at the front desk (a sale, a return).
bool ShownMemberPasswordGiven();

}  // namespace yoga

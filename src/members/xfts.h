#pragma once
// The renewal prompt: when a renewal continues from an expiry that has
// passed, the operator counts on from the old expiry or from today.

#include "members/renewal.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace yoga {

class TxftsForm : public QDialog {
    Q_OBJECT
public:
    explicit TxftsForm(QWidget *parent = nullptr);

    // Fills the prompt and shows it modally; true when "保存" was pressed.
    bool RenewalPrompt(const QString &card, const QString &name, const QString &currentType,
                       const QString &oldExpiry, const QString &typeName, double fee, const QString &remark,
                       int cardDays);
    ExpiryBase chosenBase() const;
    QString chosenExpiry() const;  // Label17 or Label18, as ticked

    int Confirmed = 0;
    int CardDays = 0;

    QLabel *Label8, *Label9, *Label10, *Label11, *Label12, *Label13, *Label14;
    QLabel *Label17, *Label18;
    QRadioButton *RadioButton1, *RadioButton2;
    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void RadioButton1Click();
    void RadioButton2Click();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TxftsForm *xftsForm;

}  // namespace yoga

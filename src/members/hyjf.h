#pragma once
// The payment window "会员交费": renewal by card type, custom renewal and
// stored-value top-up, opened from the member list, the payment statistics
// and the front desk.

#include "members/hyczdjreport.h"
#include "members/memberentry.h"
#include "members/renewal.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace yoga {
class Row;

// Who opened the payment window.
enum PaymentCaller { kNoCaller = 0, kCallerMemberList = 1, kCallerPaymentStatistics = 2, kCallerMainWindow = 3 };

class ThyjfForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyjfForm(QWidget *parent = nullptr);

    // The openers. Each checks the payment's right ("增加交费") first, prepares
    // the window, sets CallerMode and shows it modally.
    void openFromMemberList(const Row *current);  // the list's current row; nothing when none
    void openFromPaymentStatistics();             // empty; the member is picked here
    void openFromFrontDesk();                     // the member shown on the front desk

    // The preparation part of each opener, without showing the window; false
    // when refused.
    bool prepareFromMemberList(const Row &member);
    bool prepareFromPaymentStatistics();
    bool prepareFromFrontDesk();

    // The member picker's write-back (its CallerMode 2): false when the card is gone.
    bool fillFromPicker(const QString &card);

    // The payment statistics window's query, run again after a save in CallerMode 2.
    std::function<void()> PaymentStatisticsQuery;

    PaymentCaller CallerMode = kNoCaller;
    QString OpenDate;
    QString ExpiryDate;
    double CardPrice = 0;
    QString MobilePhone;

    QLineEdit *Edit1;
    QToolButton *SpeedButton2;
    QLabel *Label17, *Label18, *Label19, *Label20, *Label21;
    QTabWidget *PageControl1;
    QWidget *RenewByCardTypePage, *CustomRenewalPage, *StoredValueTopUpPage;
    // 会籍续费
    QComboBox *ComboBox1;
    QLineEdit *CurrencyEdit1;
    QLabel *Label22, *Label23;
    QLineEdit *Edit2;
    QCheckBox *CheckBox1;
    QToolButton *SpeedButton1;
    QComboBox *ComboBox2;
    QFrame *Panel1;  // what 补差价更换等级 does
    // 自定义续费
    QLineEdit *Edit4, *Edit5, *CurrencyEdit4;
    QLabel *Label36, *Label37;
    QLineEdit *Edit6;
    QComboBox *ComboBox4;
    // 储值卡充值
    QLineEdit *CurrencyEdit2, *CurrencyEdit3, *Edit3;
    QComboBox *ComboBox3;

    QPushButton *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void BitBtn1Click();
    void ComboBox1Change();
    void CheckBox1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void CustomPreviewChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool prepare(QWidget *opener = nullptr);  // the right, then what every opener prepares
    void resetEntries();
    void selectType(const QString &type);
    void fillFromMember(const Row &member, bool exactPrice);
    void showRenewalPreview(const CardTerms &terms, bool visitsToo);
    void showPresetFee(const CardTerms &terms, bool exactPrice);
    void showCustomPreview();
    PaymentCommon common(const QComboBox *payMethod = nullptr, const QLineEdit *remark = nullptr) const;
    bool refused(const Refusal &refusal);
    bool refused(const QString &refusal);
    bool promptConfirmed(const PaymentPlan &plan, const QString &typeName, double fee, ExpiryBase &base);
    bool saveRenewalByType(PaymentOutcome &out);
    bool saveCustomRenewal(PaymentOutcome &out);
    bool saveTopUp(PaymentOutcome &out);
    void closeCallerDataset();
    void writeBack(const PaymentOutcome &out);
    void printReceipt(PaymentKind kind, const PaymentOutcome &out);
    void refreshCaller();
};

extern ThyjfForm *hyjfForm;

// The front desk's BitBtn7 "增加交费".
void OpenPaymentFromFrontDesk();

}  // namespace yoga

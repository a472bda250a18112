#pragma once
// The payment receipt "会员交费单据", printed after every payment on 58 mm paper.

#include "printing/quickrep.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace yoga {

enum class PaymentKind { RenewByCardType, CustomRenewal, StoredValueTopUp };

struct ReceiptInput {
    PaymentKind kind = PaymentKind::RenewByCardType;
    QString clubName, clubAddress, clubPhone;  // 用户信息
    QString card, name;
    QString type;          // the type chosen (会籍续费) or the member's type
    double amount = 0;     // the fee, or what the card receives
    QString expiry;        // 会籍续费: the new expiry, empty when the card has none
    QString visitsText;    // 会籍续费: the preview 累计次数
    QString days, visits;  // 自定义续费: as typed
    double discount = 0;   // 储值卡充值
    double balance = 0;    // 储值卡充值: the new balance
    QDateTime now;
    QString operatorName;
};

// The texts of QRLabel1 to QRLabel11, top to bottom.
QStringList receiptLabels(const ReceiptInput &in);

class ThyczdjreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit ThyczdjreportForm(QWidget *parent = nullptr);
    // Writes the labels, top to bottom.
    void fill(const QStringList &texts);

    QRLabel *QRLabel1, *QRLabel2, *QRLabel3, *QRLabel4, *QRLabel5, *QRLabel6, *QRLabel7, *QRLabel8, *QRLabel9,
        *QRLabel10, *QRLabel11;

private:
    QVector<QRLabel *> slip;  // QRLabel1 top to bottom
};

extern ThyczdjreportForm *hyczdjreportForm;

}  // namespace yoga

#pragma once
// The locker receipt, printed after a rental ("出租衣柜") and a renewal
// ("衣柜续费") on 57.9 mm paper.

#include "printing/quickrep.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace yoga {

enum class LockerReceiptKind { LongTermRental, TemporaryRental, Renewal };

struct LockerReceipt {
    LockerReceiptKind kind = LockerReceiptKind::LongTermRental;
    QString number, name;       // the locker
    QString renter, card;
    double deposit = 0;
    double amount = 0;          // the rent, or the renewal fee
    QDate start, end;           // a renewal: the old end and the new one
    QString clubPhone, clubAddress;  // 用户信息
};

// The texts of QRLabel1 to QRLabel10, top to bottom.
QStringList lockerReceiptLabels(const LockerReceipt &in);

class TczygreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit TczygreportForm(QWidget *parent = nullptr);
    // Writes the labels, top to bottom.
    void fill(const QStringList &texts);

    QRLabel *QRLabel1, *QRLabel2, *QRLabel3, *QRLabel4, *QRLabel5, *QRLabel6, *QRLabel7, *QRLabel8, *QRLabel9,
        *QRLabel10;

private:
    QVector<QRLabel *> slip;  // QRLabel1 top to bottom
};

extern TczygreportForm *czygreportForm;

// Fills the receipt with the club's phone and address and previews it.
void PrintLockerReceipt(LockerReceipt receipt);

}  // namespace yoga

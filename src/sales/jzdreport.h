#pragma once
// The bill "结帐单": the basket's lines on a 58 mm receipt, 6 mm a line and
// 68 mm more long, after a sale ("（收费单）") or a return ("（退费单）").
//
//   PrintBill(kSaleBill, name, card, moneyLabel(newBalance));  // returns when the preview is closed

#include "printing/quickrep.h"

#include <QDateTime>

namespace yoga {

inline const QString kSaleBill = QStringLiteral("（收费单）");
inline const QString kReturnBill = QStringLiteral("（退费单）");

// What the bill's labels say besides the lines.
struct BillHeading {
    QString receiptKind;  // kSaleBill or kReturnBill
    QString clubName, clubPhone, clubAddress;
    QDateTime now;
    QString operatorName;
    QString memberName, card;
    QString balance;  // the member's new balance, "0.00元"
};

// The paper's length for a number of lines, in mm.
double billLength(int lines);

class TjzdreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit TjzdreportForm(QWidget *parent = nullptr);
    // The labels, and the paper's length for the lines.
    void fill(const BillHeading &heading, int lines);

    QRLabel *QRLabel1;   // the club's name
    QRLabel *QRLabel4;   // checkout time
    QRLabel *QRLabel5;   // operator + receipt kind
    QRLabel *QRLabel7;   // member name / card
    QRLabel *QRLabel12;  // balance
    QRLabel *QRLabel13;  // the club's phone
    QRLabel *QRLabel17;  // the club's address
};

extern TjzdreportForm *jzdreportForm;

// Fills the bill for the sale basket as it stands (the club's row, the
// clock, the operator) and previews it; returns when the preview is closed.
void PrintBill(const QString &receiptKind, const QString &memberName, const QString &card, const QString &balance);

}  // namespace yoga

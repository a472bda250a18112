#pragma once
// The payment history of the member shown at the front desk ("会员充值记录"),
// printed by the desk's "打印" on its payment page.

#include "printing/quickrep.h"

namespace yoga {

class ThyczjlreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit ThyczjlreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3;
};

extern ThyczjlreportForm *hyczjlreportForm;

// BitBtn8 "打印": no permission and no member check; with no member shown
// the report has no rows.
void PrintPaymentHistory();

}  // namespace yoga

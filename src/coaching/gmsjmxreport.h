#pragma once
// "会员私教明细表": the packages bought in the hub's date range, as its
// detail list shows them.

#include "printing/quickrep.h"

namespace yoga {

class TgmsjmxreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit TgmsjmxreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3;
};

extern TgmsjmxreportForm *gmsjmxreportForm;

}  // namespace yoga

#pragma once
// "日常支出报表": the expense list as it stands, with the sum of its amounts.

#include "printing/quickrep.h"

namespace yoga {

class TrczcreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit TrczcreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3;
};

extern TrczcreportForm *rczcreportForm;

}  // namespace yoga

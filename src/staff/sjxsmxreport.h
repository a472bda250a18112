#pragma once
// "私教销售明细": the lesson packages sold in a range, one row each.

#include "staff/performancereport.h"

namespace yoga {

class TsjxsmxreportForm : public PerformanceReportForm {
    Q_OBJECT
public:
    explicit TsjxsmxreportForm(QWidget *parent = nullptr);
};

extern TsjxsmxreportForm *sjxsmxreportForm;

}  // namespace yoga

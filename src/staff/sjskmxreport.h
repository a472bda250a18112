#pragma once
// "私教上课明细": the private lessons given in a range, one row each.

#include "staff/performancereport.h"

namespace yoga {

class TsjskmxreportForm : public PerformanceReportForm {
    Q_OBJECT
public:
    explicit TsjskmxreportForm(QWidget *parent = nullptr);
};

extern TsjskmxreportForm *sjskmxreportForm;

}  // namespace yoga

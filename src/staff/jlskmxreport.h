#pragma once
// "教练上课明细": the check-ins of a range with their coach, one row each.

#include "staff/performancereport.h"

namespace yoga {

class TjlskmxreportForm : public PerformanceReportForm {
    Q_OBJECT
public:
    explicit TjlskmxreportForm(QWidget *parent = nullptr);
};

extern TjlskmxreportForm *jlskmxreportForm;

}  // namespace yoga

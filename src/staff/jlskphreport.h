#pragma once
// "教练上课排行": the check-ins of a range per coach.

#include "staff/performancereport.h"

namespace yoga {

class TjlskphreportForm : public PerformanceReportForm {
    Q_OBJECT
public:
    explicit TjlskphreportForm(QWidget *parent = nullptr);
};

extern TjlskphreportForm *jlskphreportForm;

}  // namespace yoga

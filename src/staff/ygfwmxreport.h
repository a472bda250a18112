#pragma once
// "员工服务明细": the sale lines of a range that an employee served, one row each.

#include "staff/performancereport.h"

namespace yoga {

class TygfwmxreportForm : public PerformanceReportForm {
    Q_OBJECT
public:
    explicit TygfwmxreportForm(QWidget *parent = nullptr);
};

extern TygfwmxreportForm *ygfwmxreportForm;

}  // namespace yoga

#pragma once
// "员工服务排行": the services of a range per employee.

#include "staff/performancereport.h"

namespace yoga {

class TygfwphreportForm : public PerformanceReportForm {
    Q_OBJECT
public:
    explicit TygfwphreportForm(QWidget *parent = nullptr);
};

extern TygfwphreportForm *ygfwphreportForm;

}  // namespace yoga

#pragma once
// "私教销售排行": the lessons sold in a range per coach.

#include "staff/performancereport.h"

namespace yoga {

class TsjxsphreportForm : public PerformanceReportForm {
    Q_OBJECT
public:
    explicit TsjxsphreportForm(QWidget *parent = nullptr);
};

extern TsjxsphreportForm *sjxsphreportForm;

}  // namespace yoga

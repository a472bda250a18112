#pragma once
// "私教上课排行": the private lessons given in a range per coach and item.

#include "staff/performancereport.h"

namespace yoga {

class TsjskphreportForm : public PerformanceReportForm {
    Q_OBJECT
public:
    explicit TsjskphreportForm(QWidget *parent = nullptr);
};

extern TsjskphreportForm *sjskphreportForm;

}  // namespace yoga

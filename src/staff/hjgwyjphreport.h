#pragma once
// "会籍顾问业绩排行": the consultants' totals of a range, highest amount first.

#include "staff/performancereport.h"

namespace yoga {

class ThjgwyjphreportForm : public PerformanceReportForm {
    Q_OBJECT
public:
    explicit ThjgwyjphreportForm(QWidget *parent = nullptr);
};

extern ThjgwyjphreportForm *hjgwyjphreportForm;

}  // namespace yoga

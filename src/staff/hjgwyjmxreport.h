#pragma once
// "会籍顾问业绩明细": the consultants' new members of a range, one row each, with their card's price.

#include "staff/performancereport.h"

namespace yoga {

class ThjgwyjmxreportForm : public PerformanceReportForm {
    Q_OBJECT
public:
    explicit ThjgwyjmxreportForm(QWidget *parent = nullptr);
};

extern ThjgwyjmxreportForm *hjgwyjmxreportForm;

}  // namespace yoga

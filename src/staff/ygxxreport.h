#pragma once
// "员工信息列表": the employee list as its grid shows it.

#include "printing/quickrep.h"

namespace yoga {

class TygxxreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit TygxxreportForm(QWidget *parent = nullptr);
};

extern TygxxreportForm *ygxxreportForm;

}  // namespace yoga

#pragma once
// "会员消费记录": the consumption lines of the statistics, on a landscape page.

#include "printing/quickrep.h"

namespace yoga {

class ThyxftjreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit ThyxftjreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3;
};

extern ThyxftjreportForm *hyxftjreportForm;

}  // namespace yoga

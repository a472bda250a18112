#pragma once
// "私教消费记录": the lessons taken in the hub's date range, as its lesson
// list shows them.

#include "printing/quickrep.h"

namespace yoga {

class TsjxfreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit TsjxfreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3;
};

extern TsjxfreportForm *sjxfreportForm;

}  // namespace yoga

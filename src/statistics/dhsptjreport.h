#pragma once
// "兑换商品统计": the points exchanges of the statistics.

#include "printing/quickrep.h"

namespace yoga {

class TdhsptjreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit TdhsptjreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3;
};

extern TdhsptjreportForm *dhsptjreportForm;

}  // namespace yoga

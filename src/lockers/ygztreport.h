#pragma once
// "衣柜状态统计": the lockers of the management window as its list shows them.

#include "printing/quickrep.h"

namespace yoga {

class TygztreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit TygztreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3;  // "衣柜状态：…", "打印时间：…"
};

extern TygztreportForm *ygztreportForm;

}  // namespace yoga

#pragma once
// "衣柜出租记录": the rental records of the management window as its list
// shows them, with the rent taken and the net deposit.

#include "printing/quickrep.h"

namespace yoga {

class TygczreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit TygczreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3;  // "登记日期：… 至 …", "打印时间：…"
};

extern TygczreportForm *ygczreportForm;

}  // namespace yoga

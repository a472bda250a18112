#pragma once
// The printed list of the last reminder query ("会员提醒查询").

#include "printing/quickrep.h"

namespace yoga {

class TsjtxreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit TsjtxreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3;  // "查询类型：…", "打印时间：…"
};

extern TsjtxreportForm *sjtxreportForm;

}  // namespace yoga

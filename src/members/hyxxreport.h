#pragma once
// "会员情况统计表": the members the member list shows, in its order.

#include "printing/quickrep.h"

namespace yoga {

class ThyxxreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit ThyxxreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel12;  // 汇总人数
};

extern ThyxxreportForm *hyxxreportForm;

}  // namespace yoga

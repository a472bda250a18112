#pragma once
// "会员购买私教明细记录": the lesson packages of the business report's range.

#include "printing/quickrep.h"

namespace yoga {

class TgmsjqkreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit TgmsjqkreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3;
};

extern TgmsjqkreportForm *gmsjqkreportForm;

}  // namespace yoga

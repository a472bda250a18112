#pragma once
// "购买私教汇总表": the lesson balances per member, coach and item as the hub
// lists them.

#include "printing/quickrep.h"

namespace yoga {

class TgmsjhzreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit TgmsjhzreportForm(QWidget *parent = nullptr);
};

extern TgmsjhzreportForm *gmsjhzreportForm;

}  // namespace yoga

#pragma once
// "会员登记汇总": the visits per member, with their total.

#include "printing/quickrep.h"

namespace yoga {

class ThylfhzreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit ThylfhzreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3;
};

extern ThylfhzreportForm *hylfhzreportForm;

}  // namespace yoga

#pragma once
// "会员消费情况": the sales lines of the business report's range, with their total.

#include "printing/quickrep.h"

namespace yoga {

class ThyxfqkreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit ThyxfqkreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3;
};

extern ThyxfqkreportForm *hyxfqkreportForm;

}  // namespace yoga

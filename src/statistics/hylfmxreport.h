#pragma once
// "会员登记明细": every visit of the range and how many are listed.

#include "printing/quickrep.h"

namespace yoga {

class ThylfmxreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit ThylfmxreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3, *QRLabel9;
};

extern ThylfmxreportForm *hylfmxreportForm;

}  // namespace yoga

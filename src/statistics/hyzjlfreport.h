#pragma once
// "会员最近来访统计": the members not seen for a number of days.

#include "printing/quickrep.h"

namespace yoga {

class ThyzjlfreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit ThyzjlfreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3;
};

extern ThyzjlfreportForm *hyzjlfreportForm;

}  // namespace yoga

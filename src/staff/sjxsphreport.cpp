/*
 * Pairs the shared personRanking() layout, with 次数合计 as its count, with ADOQ_sjxsph, which is read
 * from korvtDMForm and so needs it to exist.
 */
#include "staff/sjxsphreport.h"

#include "data/korvtdm.h"

namespace yoga {

TsjxsphreportForm *sjxsphreportForm = nullptr;

TsjxsphreportForm::TsjxsphreportForm(QWidget *parent)
    : PerformanceReportForm(QStringLiteral("sjxsphreportForm"),
                            personRanking(QStringLiteral("私教销售排行"),
                                          QStringLiteral("教练姓名"), QStringLiteral("次数合计")),
                            korvtDMForm->ADOQ_sjxsph, parent) {}

}  // namespace yoga

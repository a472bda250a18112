/*
 * Passes a ranking layout made by personRanking and the dataset ADOQ_ygfwph to the base form;
 * korvtDMForm must be set before construction.
 */
#include "staff/ygfwphreport.h"

#include "data/korvtdm.h"

namespace yoga {

TygfwphreportForm *ygfwphreportForm = nullptr;

TygfwphreportForm::TygfwphreportForm(QWidget *parent)
    : PerformanceReportForm(QStringLiteral("ygfwphreportForm"),
                            personRanking(QStringLiteral("员工服务排行"),
                                          QStringLiteral("员工姓名"), QStringLiteral("服务数量")),
                            korvtDMForm->ADOQ_ygfwph, parent) {}

}  // namespace yoga

/*
 * Pairs the shared personRanking() layout, with 人数合计 as its count, with ADOQ_yjph; korvtDMForm
 * must exist first, as the constructor takes the dataset from it.
 */
#include "staff/hjgwyjphreport.h"

#include "data/korvtdm.h"

namespace yoga {

ThjgwyjphreportForm *hjgwyjphreportForm = nullptr;

ThjgwyjphreportForm::ThjgwyjphreportForm(QWidget *parent)
    : PerformanceReportForm(QStringLiteral("hjgwyjphreportForm"),
                            personRanking(QStringLiteral("会籍顾问业绩排行"),
                                          QStringLiteral("会籍顾问"), QStringLiteral("人数合计")),
                            korvtDMForm->ADOQ_yjph, parent) {}

}  // namespace yoga

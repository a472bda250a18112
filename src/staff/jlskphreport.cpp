/*
 * Prints the class totals per coach from ADOQ_jlskph. It has its own layout, since personRanking()
 * always adds a 金额合计 column.
 */
#include "staff/jlskphreport.h"

#include "data/korvtdm.h"

namespace yoga {

TjlskphreportForm *jlskphreportForm = nullptr;

namespace {
printing::TableReport definition() {
    using namespace printing;
    // under() sets the sum below its own column: coaches with 12 and 8 give 20 there.
    return {.title = QStringLiteral("教练上课排行"),
            .columns = {{QStringLiteral("教练姓名"), {}, 0},
                        {QStringLiteral("次数合计"), {}, px(300), Mask::None, Qt::AlignRight}},
            .summary = {says(QStringLiteral("合    计")),
                        sumOf(QStringLiteral("次数合计")).under()}};
}
}  // namespace

TjlskphreportForm::TjlskphreportForm(QWidget *parent)
    : PerformanceReportForm(QStringLiteral("jlskphreportForm"), definition(), korvtDMForm->ADOQ_jlskph, parent) {}

}  // namespace yoga

/*
 * Ranks the private lessons given per coach and item from ADOQ_sjskph. A coach with two items
 * takes two rows, and the closing sum runs over both.
 */
#include "staff/sjskphreport.h"

#include "data/korvtdm.h"

namespace yoga {

TsjskphreportForm *sjskphreportForm = nullptr;

namespace {
printing::TableReport definition() {
    using namespace printing;
    // The dashes fill the 项目名称 column of the totals line, where there is nothing to add; being
    // plain text, they need their column named in under().
    return {.title = QStringLiteral("私教上课排行"),
            .columns = {{QStringLiteral("教练姓名"), {}, 0},
                        {QStringLiteral("项目名称"), {}, px(220)},
                        {QStringLiteral("次数合计"), {}, px(180), Mask::None, Qt::AlignRight}},
            .summary = {says(QStringLiteral("合    计")),
                        says(QStringLiteral("--------")).under(QStringLiteral("项目名称")),
                        sumOf(QStringLiteral("次数合计")).under()}};
}
}  // namespace

TsjskphreportForm::TsjskphreportForm(QWidget *parent)
    : PerformanceReportForm(QStringLiteral("sjskphreportForm"), definition(), korvtDMForm->ADOQ_sjskph, parent) {}

}  // namespace yoga

/*
 * Prints the private lessons given, one row each, from ADOQ_sjskmx with 上课次数 summed at the end;
 * the base class adds the dates and opens the preview.
 */
#include "staff/sjskmxreport.h"

#include "data/korvtdm.h"

namespace yoga {

TsjskmxreportForm *sjskmxreportForm = nullptr;

namespace {
printing::TableReport definition() {
    using namespace printing;
    // The spaces in the last heading are for print only, so that column names its field 备注
    // separately; the others leave the entry empty and go by their heading.
    return {.title = QStringLiteral("私教上课明细"),
            .columns = {{QStringLiteral("上课日期"), {}, px(80)},
                        {QStringLiteral("教练姓名"), {}, px(80)},
                        {QStringLiteral("项目名称"), {}, px(100)},
                        {QStringLiteral("上课会员"), {}, px(90)},
                        {QStringLiteral("上课次数"), {}, px(70), Mask::None, Qt::AlignRight},
                        {QStringLiteral("操作员"), {}, px(80)},
                        {QStringLiteral("备    注"), QStringLiteral("备注"), 0}},
            .summary = {says(QStringLiteral("上课合计：")),
                        sumOf(QStringLiteral("上课次数"))}};
}
}  // namespace

TsjskmxreportForm::TsjskmxreportForm(QWidget *parent)
    : PerformanceReportForm(QStringLiteral("sjskmxreportForm"), definition(), korvtDMForm->ADOQ_sjskmx, parent) {}

}  // namespace yoga

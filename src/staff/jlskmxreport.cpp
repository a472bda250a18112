/*
 * Lists the coaches' class check-ins from ADOQ_jlskmx in five columns and closes with their total,
 * shown through the base class's preview().
 */
#include "staff/jlskmxreport.h"

#include "data/korvtdm.h"

namespace yoga {

TjlskmxreportForm *jlskmxreportForm = nullptr;

namespace {
printing::TableReport definition() {
    using namespace printing;
    // 上课次数 is summed rather than the rows counted, so rows of 1, 1 and 2 close with a total of 4.
    return {.title = QStringLiteral("教练上课明细"),
            .columns = {{QStringLiteral("上课日期"), {}, px(150)},
                        {QStringLiteral("教练姓名"), {}, px(130)},
                        {QStringLiteral("上课会员"), {}, px(130)},
                        {QStringLiteral("上课次数"), {}, px(100), Mask::None, Qt::AlignRight},
                        {QStringLiteral("操作员"), {}, 0}},
            .summary = {says(QStringLiteral("次数合计：")),
                        sumOf(QStringLiteral("上课次数"))}};
}
}  // namespace

TjlskmxreportForm::TjlskmxreportForm(QWidget *parent)
    : PerformanceReportForm(QStringLiteral("jlskmxreportForm"), definition(), korvtDMForm->ADOQ_jlskmx, parent) {}

}  // namespace yoga

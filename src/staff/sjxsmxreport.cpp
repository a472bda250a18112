/*
 * Prints the private lesson packages sold, one row each, from ADOQ_sjxsmx, and closes with the
 * lessons and the money as two separate totals.
 */
#include "staff/sjxsmxreport.h"

#include "data/korvtdm.h"

namespace yoga {

TsjxsmxreportForm *sjxsmxreportForm = nullptr;

namespace {
printing::TableReport definition() {
    using namespace printing;
    // Each label in the summary stands directly before its sum: sales of 10 lessons for 3000 and
    // 20 for 5000 close with 30 and 8000. 购买单价 gets no total, since added unit prices would mean
    // nothing.
    return {.title = QStringLiteral("私教销售明细"),
            .columns = {{QStringLiteral("销售日期"), {}, px(80)},
                        {QStringLiteral("教练姓名"), {}, px(80)},
                        {QStringLiteral("项目名称"), {}, px(90)},
                        {QStringLiteral("购买会员"), {}, px(80)},
                        {QStringLiteral("购买单价"), {}, px(75), Mask::Money, Qt::AlignRight},
                        {QStringLiteral("购买次数"), {}, px(70), Mask::None, Qt::AlignRight},
                        {QStringLiteral("总金额"), {}, px(80), Mask::Money, Qt::AlignRight},
                        {QStringLiteral("操作员"), {}, 0}},
            .summary = {says(QStringLiteral("次数合计：")),
                        sumOf(QStringLiteral("购买次数")),
                        says(QStringLiteral("金额合计：")),
                        sumOf(QStringLiteral("总金额"))}};
}
}  // namespace

TsjxsmxreportForm::TsjxsmxreportForm(QWidget *parent)
    : PerformanceReportForm(QStringLiteral("sjxsmxreportForm"), definition(), korvtDMForm->ADOQ_sjxsmx, parent) {}

}  // namespace yoga

/*
 * Lays out a printed table of service lines with totals for quantity and amount, and passes it
 * with the dataset ADOQ_ygfwmx to the base form, which this class extends by nothing but its
 * constructor arguments.
 */
#include "staff/ygfwmxreport.h"

#include "data/korvtdm.h"

namespace yoga {

TygfwmxreportForm *ygfwmxreportForm = nullptr;

namespace {
printing::TableReport definition() {
    using namespace printing;
    // The two sumOf calls name columns listed above them, so renaming 数量 or 总金额 means changing
    // both places.
    return {.title = QStringLiteral("员工服务明细"),
            .columns = {{QStringLiteral("服务日期"), {}, px(120)},
                        {QStringLiteral("服务名称"), {}, px(95)},
                        {QStringLiteral("服务员工"), {}, px(70)},
                        {QStringLiteral("会员姓名"), {}, px(75)},
                        {QStringLiteral("单价"), {}, px(65), Mask::Money, Qt::AlignRight},
                        {QStringLiteral("数量"), {}, px(50), Mask::None, Qt::AlignRight},
                        {QStringLiteral("总金额"), {}, px(75), Mask::Money, Qt::AlignRight},
                        {QStringLiteral("操作员"), {}, 0}},
            .summary = {says(QStringLiteral("数量合计：")),
                        sumOf(QStringLiteral("数量")),
                        says(QStringLiteral("金额合计：")),
                        sumOf(QStringLiteral("总金额"))}};
}
}  // namespace

// korvtDMForm is dereferenced while the base is being built, so it must be set first.
TygfwmxreportForm::TygfwmxreportForm(QWidget *parent)
    : PerformanceReportForm(QStringLiteral("ygfwmxreportForm"), definition(), korvtDMForm->ADOQ_ygfwmx, parent) {}

}  // namespace yoga

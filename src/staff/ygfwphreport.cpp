#include "staff/ygfwphreport.h"

#include "data/korvtdm.h"

namespace yoga {

TygfwphreportForm *ygfwphreportForm = nullptr;

namespace {
printing::TableReport definition() {
    using namespace printing;
    return {.title = QStringLiteral("员工服务排行"),
            .columns = {{QStringLiteral("员工姓名"), {}, 0},
                        {QStringLiteral("服务数量"), {}, px(200), Mask::None, Qt::AlignRight},
                        {QStringLiteral("金额合计"), {}, px(200), Mask::Money, Qt::AlignRight}},
            .summary = {says(QStringLiteral("合    计")),
                        sumOf(QStringLiteral("服务数量")).under(),
                        sumOf(QStringLiteral("金额合计")).under()}};
}
}  // namespace

TygfwphreportForm::TygfwphreportForm(QWidget *parent)
    : PerformanceReportForm(QStringLiteral("ygfwphreportForm"), definition(), korvtDMForm->ADOQ_ygfwph, parent) {}

}  // namespace yoga

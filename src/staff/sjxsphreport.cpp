#include "staff/sjxsphreport.h"

#include "data/korvtdm.h"

namespace yoga {

TsjxsphreportForm *sjxsphreportForm = nullptr;

namespace {
printing::TableReport definition() {
    using namespace printing;
    return {.title = QStringLiteral("私教销售排行"),
            .columns = {{QStringLiteral("教练姓名"), {}, 0},
                        {QStringLiteral("次数合计"), {}, px(200), Mask::None, Qt::AlignRight},
                        {QStringLiteral("金额合计"), {}, px(200), Mask::Money, Qt::AlignRight}},
            .summary = {says(QStringLiteral("合    计")),
                        sumOf(QStringLiteral("次数合计")).under(),
                        sumOf(QStringLiteral("金额合计")).under()}};
}
}  // namespace

TsjxsphreportForm::TsjxsphreportForm(QWidget *parent)
    : PerformanceReportForm(QStringLiteral("sjxsphreportForm"), definition(), korvtDMForm->ADOQ_sjxsph, parent) {}

}  // namespace yoga

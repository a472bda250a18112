#include "staff/hjgwyjphreport.h"

#include "data/korvtdm.h"

namespace yoga {

ThjgwyjphreportForm *hjgwyjphreportForm = nullptr;

namespace {
printing::TableReport definition() {
    using namespace printing;
    return {.title = QStringLiteral("会籍顾问业绩排行"),
            .columns = {{QStringLiteral("会籍顾问"), {}, 0},
                        {QStringLiteral("人数合计"), {}, px(200), Mask::None, Qt::AlignRight},
                        {QStringLiteral("金额合计"), {}, px(200), Mask::Money, Qt::AlignRight}},
            .summary = {says(QStringLiteral("合    计")),
                        sumOf(QStringLiteral("人数合计")).under(),
                        sumOf(QStringLiteral("金额合计")).under()}};
}
}  // namespace

ThjgwyjphreportForm::ThjgwyjphreportForm(QWidget *parent)
    : PerformanceReportForm(QStringLiteral("hjgwyjphreportForm"), definition(), korvtDMForm->ADOQ_yjph, parent) {}

}  // namespace yoga

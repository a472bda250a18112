/*
 * Builds the printed detail list of the consultants' new members: definition() fixes six columns
 * and a closing sum of 交费金额, and the constructor hands it with ADOQ_yjmx to the base class, whose
 * preview() shows it.
 */
#include "staff/hjgwyjmxreport.h"

#include "data/korvtdm.h"

namespace yoga {

ThjgwyjmxreportForm *hjgwyjmxreportForm = nullptr;

namespace {
printing::TableReport definition() {
    using namespace printing;
    return {.title = QStringLiteral("会籍顾问业绩明细"),
            .columns = {{QStringLiteral("加入日期"), {}, px(90)},
                        {QStringLiteral("会员卡号"), {}, px(100)},
                        {QStringLiteral("会员姓名"), {}, px(100)},
                        {QStringLiteral("会籍顾问"), {}, px(100)},
                        {QStringLiteral("会员等级"), {}, 0},
                        {QStringLiteral("交费金额"), {}, px(100), Mask::Money, Qt::AlignRight}},
            .summary = {says(QStringLiteral("交费金额合计：")),
                        sumOf(QStringLiteral("交费金额"))}};
}
}  // namespace

// korvtDMForm is dereferenced here, so the data module must exist before this form is created.
ThjgwyjmxreportForm::ThjgwyjmxreportForm(QWidget *parent)
    : PerformanceReportForm(QStringLiteral("hjgwyjmxreportForm"), definition(), korvtDMForm->ADOQ_yjmx, parent) {}

}  // namespace yoga

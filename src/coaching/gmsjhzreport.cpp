/*
 * Lays out the printed summary of lesson balances, one line per row of the query ADODS_hysjhz,
 * with the total number of lessons at the end. The constructor does all the work.
 */
#include "coaching/gmsjhzreport.h"

#include "data/korvtdm.h"
#include "printing/tablereport.h"

namespace yoga {

TgmsjhzreportForm *gmsjhzreportForm = nullptr;

TgmsjhzreportForm::TgmsjhzreportForm(QWidget *parent) : ReportForm(QStringLiteral("购买私教汇总表"), parent) {
    setObjectName(QStringLiteral("gmsjhzreportForm"));
    using namespace printing;
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("购买私教汇总表"),
                      .labels = {},
                      .columns = {{QStringLiteral("会员卡号"), {}, px(120)},
                                  {QStringLiteral("会员姓名"), {}, px(120)},
                                  {QStringLiteral("教练姓名"), {}, px(120)},
                                  {QStringLiteral("项目名称"), {}, 0},
                                  {QStringLiteral("数量"), {}, px(80), Mask::None, Qt::AlignRight}},
                      .summary = {says(QStringLiteral("合计：")).under(QStringLiteral("项目名称")),
                                  sumOf(QStringLiteral("数量")).under()}});
    // The report prints the rows of this shared query, so its filter and order are whatever was
    // last set on it. korvtDMForm must exist before this form.
    QuickRep1->setDataSet(korvtDMForm->ADODS_hysjhz);
}

}  // namespace yoga

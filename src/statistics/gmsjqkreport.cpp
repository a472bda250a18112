/*
 * Lays out the printed list of lesson package purchases. The constructor builds the table, then
 * fetches two labels by name and ties the report to the data module's ADOQ_gmsjqk, so korvtDMForm
 * has to exist before this form is made.
 */
#include "statistics/gmsjqkreport.h"

#include "data/korvtdm.h"
#include "printing/tablereport.h"

namespace yoga {

TgmsjqkreportForm *gmsjqkreportForm = nullptr;

TgmsjqkreportForm::TgmsjqkreportForm(QWidget *parent) : ReportForm(QStringLiteral("购买私教情况"), parent) {
    setObjectName(QStringLiteral("gmsjqkreportForm"));
    using namespace printing;
    // 数量 and 总金额 appear both as columns and in the sums of the summary, so renaming one of these
    // fields means changing both places. 单价 is listed but not added up.
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("会员购买私教明细记录"),
                      .columns = {{QStringLiteral("购买日期"), {}, px(80), Mask::Date},
                                  {QStringLiteral("会员卡号"), {}, px(80)},
                                  {QStringLiteral("会员姓名"), {}, px(80)},
                                  {QStringLiteral("教练姓名"), {}, px(80)},
                                  {QStringLiteral("数量"), {}, px(70), Mask::None, Qt::AlignRight},
                                  {QStringLiteral("单价"), {}, px(70), Mask::None, Qt::AlignRight},
                                  {QStringLiteral("总金额"), {}, px(80), Mask::None, Qt::AlignRight},
                                  {QStringLiteral("状态"), {}, px(80)},
                                  {QStringLiteral("操作员"), {}, px(80)}},
                      .summary = {says(QStringLiteral("数量合计：")), sumOf(QStringLiteral("数量")).under(),
                                  says(QStringLiteral("金额合计：")), sumOf(QStringLiteral("总金额")).under()}});
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QuickRep1->setDataSet(korvtDMForm->ADOQ_gmsjqk);
}

}  // namespace yoga

/*
 * Lays out the printed list of members' sales with the total of 消费总额. The constructor builds the
 * table, then fetches two labels and ties the report to ADOQ_hyxfqk of the data module, which must
 * exist by then.
 */
#include "statistics/hyxfqkreport.h"

#include "data/korvtdm.h"
#include "printing/tablereport.h"

namespace yoga {

ThyxfqkreportForm *hyxfqkreportForm = nullptr;

ThyxfqkreportForm::ThyxfqkreportForm(QWidget *parent) : ReportForm(QStringLiteral("会员消费情况"), parent) {
    setObjectName(QStringLiteral("hyxfqkreportForm"));
    using namespace printing;
    // The last heading is spaced out as "备    注", so its field name 备注 is given separately; the
    // other columns leave that entry empty and go by their heading.
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("会员消费情况"),
                      .columns = {{QStringLiteral("消费日期"), {}, px(130)},
                                  {QStringLiteral("会员卡号"), {}, px(80)},
                                  {QStringLiteral("会员姓名"), {}, px(80)},
                                  {QStringLiteral("消费总额"), {}, px(80), Mask::None, Qt::AlignRight},
                                  {QStringLiteral("操作员"), {}, px(80)},
                                  {QStringLiteral("付款方式"), {}, px(100)},
                                  {QStringLiteral("备    注"), QStringLiteral("备注"), px(160)}},
                      .summary = {says(QStringLiteral("消费总额合计：")), sumOf(QStringLiteral("消费总额")).under()}});
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QuickRep1->setDataSet(korvtDMForm->ADOQ_hyxfqk);
}

}  // namespace yoga

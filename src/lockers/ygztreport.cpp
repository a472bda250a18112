/*
 * Lays out the printed table of locker states once, in the constructor, and ties it to ADODS_ygzt,
 * whose rows it prints. korvtDMForm must therefore exist before this form is created.
 */
#include "lockers/ygztreport.h"

#include "data/korvtdm.h"
#include "printing/tablereport.h"

namespace yoga {

TygztreportForm *ygztreportForm = nullptr;

TygztreportForm::TygztreportForm(QWidget *parent) : ReportForm(QStringLiteral("衣柜状态统计"), parent) {
    setObjectName(QStringLiteral("ygztreportForm"));
    using namespace printing;
    // Seven columns of 80 and one of 150 add up to 710 px, the figure to watch when a column is
    // added or widened. The last column names its field separately, because its caption has spaces
    // inside that the field name lacks.
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("衣柜状态统计"),
                      .columns = {{QStringLiteral("衣柜编号"), {}, px(80)},
                                  {QStringLiteral("衣柜名称"), {}, px(80)},
                                  {QStringLiteral("状态"), {}, px(80)},
                                  {QStringLiteral("押金"), {}, px(80)},
                                  {QStringLiteral("会员卡号"), {}, px(80)},
                                  {QStringLiteral("会员姓名"), {}, px(80)},
                                  {QStringLiteral("到期日期"), {}, px(80)},
                                  {QStringLiteral("备    注"), QStringLiteral("备注"), px(150)}}});
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QuickRep1->setDataSet(korvtDMForm->ADODS_ygzt);
}

}  // namespace yoga

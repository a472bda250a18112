/*
 * Lays out the printed table of private lessons and ties it to its data. The constructor passes
 * the title, columns and summary to buildTableReport, keeps pointers to two labels of the layout,
 * and sets the hub's ADOQ_sjxf as the report's dataset.
 */
#include "coaching/sjxfreport.h"

#include "data/korvtdm.h"
#include "printing/tablereport.h"

namespace yoga {

TsjxfreportForm *sjxfreportForm = nullptr;

TsjxfreportForm::TsjxfreportForm(QWidget *parent) : ReportForm(QStringLiteral("私教消费记录"), parent) {
    setObjectName(QStringLiteral("sjxfreportForm"));
    using namespace printing;
    // The second string is given only where it differs from the first: the spaced "备    注" goes
    // with plain "备注". The summary adds up 消费数量, so that column's name must match there.
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("会员消费私教记录"),
                      .columns = {{QStringLiteral("消费日期"), {}, px(75), Mask::Date},
                                  {QStringLiteral("会员卡号"), {}, px(80)},
                                  {QStringLiteral("会员姓名"), {}, px(80)},
                                  {QStringLiteral("消费数量"), {}, px(60), Mask::None, Qt::AlignRight},
                                  {QStringLiteral("教练姓名"), QStringLiteral("教练"), px(80)},
                                  {QStringLiteral("项目名称"), {}, px(80)},
                                  {QStringLiteral("备    注"), QStringLiteral("备注"), 0},
                                  {QStringLiteral("操作员"), {}, px(70)}},
                      .summary = {says(QStringLiteral("消费合计：")), sumOf(QStringLiteral("消费数量"))}});
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QuickRep1->setDataSet(korvtDMForm->ADOQ_sjxf);
}

}  // namespace yoga

/*
 * Lays out the printed list of visits per member with their total, over the same ADOQ_hylfhz that
 * the window's second grid shows, so its range and search carry over to paper.
 */
#include "statistics/hylfhzreport.h"

#include "data/korvtdm.h"
#include "printing/tablereport.h"

namespace yoga {

ThylfhzreportForm *hylfhzreportForm = nullptr;

ThylfhzreportForm::ThylfhzreportForm(QWidget *parent) : ReportForm(QStringLiteral("会员来访汇总"), parent) {
    setObjectName(QStringLiteral("hylfhzreportForm"));
    using namespace printing;
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("会员登记汇总"),
                      .columns = {{QStringLiteral("会员卡号"), {}, px(160)},
                                  {QStringLiteral("会员姓名"), {}, px(160)},
                                  {QStringLiteral("会员类型"), {}, px(160)},
                                  {QStringLiteral("登记次数"), {}, 0, Mask::None, Qt::AlignRight}},
                      .summary = {says(QStringLiteral("登记合计：")), sumOf(QStringLiteral("登记次数")).under()}});
    // Looked up once the table is built; the window writes the range and the print time into them
    // before each preview.
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QuickRep1->setDataSet(korvtDMForm->ADOQ_hylfhz);
}

}  // namespace yoga

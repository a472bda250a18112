/*
 * Builds the printed table of exchanged goods once and binds it to ADOQ_dhsptj, the dataset that
 * the statistics window also lists, so both work on the same data. korvtDMForm must be set before
 * construction.
 */
#include "statistics/dhsptjreport.h"

#include "data/korvtdm.h"
#include "printing/tablereport.h"

namespace yoga {

TdhsptjreportForm *dhsptjreportForm = nullptr;

TdhsptjreportForm::TdhsptjreportForm(QWidget *parent) : ReportForm(QStringLiteral("兑换商品统计"), parent) {
    setObjectName(QStringLiteral("dhsptjreportForm"));
    using namespace printing;
    // The last heading is spaced out for print, so its field 备注 is named separately.
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("兑换商品统计"),
                      .columns = {{QStringLiteral("会员卡号"), {}, px(70)},
                                  {QStringLiteral("会员姓名"), {}, px(70)},
                                  {QStringLiteral("会员积分"), {}, px(70), Mask::None, Qt::AlignRight},
                                  {QStringLiteral("商品编号"), {}, px(70)},
                                  {QStringLiteral("商品名称"), {}, px(100)},
                                  {QStringLiteral("兑换日期"), {}, px(75), Mask::Date},
                                  {QStringLiteral("数量"), {}, px(60), Mask::None, Qt::AlignRight},
                                  {QStringLiteral("兑换积分"), {}, px(70), Mask::None, Qt::AlignRight},
                                  {QStringLiteral("备    注"), QStringLiteral("备注"), 0}}});
    // The labels are fetched by name once the report is built and kept as members, because the
    // statistics window writes the range and print time into them before each preview.
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QuickRep1->setDataSet(korvtDMForm->ADOQ_dhsptj);
}

}  // namespace yoga

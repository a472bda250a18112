/*
 * Lays out the printed list of single package purchases, with date, member, coach, price and
 * status, and closes it with two totals. The constructor describes the table, keeps two labels and
 * attaches the query ADOQ_gmsj.
 */
#include "coaching/gmsjmxreport.h"

#include "data/korvtdm.h"
#include "printing/tablereport.h"

namespace yoga {

TgmsjmxreportForm *gmsjmxreportForm = nullptr;

TgmsjmxreportForm::TgmsjmxreportForm(QWidget *parent) : ReportForm(QStringLiteral("会员私教明细表"), parent) {
    setObjectName(QStringLiteral("gmsjmxreportForm"));
    using namespace printing;
    // Given packages count in the first total but add nothing to the second, as they are stored
    // with 总金额 0: 10 lessons bought for 1000 and 5 given make 15 lessons and 1000.
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("会员购买私教明细记录"),
                      .columns = {{QStringLiteral("购买日期"), {}, px(75), Mask::Date},
                                  {QStringLiteral("会员卡号"), {}, px(80)},
                                  {QStringLiteral("会员姓名"), {}, px(80)},
                                  {QStringLiteral("教练姓名"), {}, px(80)},
                                  {QStringLiteral("数量"), {}, px(50), Mask::None, Qt::AlignRight},
                                  {QStringLiteral("单价"), {}, px(65), Mask::Money, Qt::AlignRight},
                                  {QStringLiteral("总金额"), {}, px(75), Mask::Money, Qt::AlignRight},
                                  {QStringLiteral("状态"), {}, px(50)},
                                  {QStringLiteral("操作员"), {}, 0}},
                      .summary = {says(QStringLiteral("数量合计：")), sumOf(QStringLiteral("数量")),
                                  says(QStringLiteral("金额合计：")), sumOf(QStringLiteral("总金额"))}});
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QuickRep1->setDataSet(korvtDMForm->ADOQ_gmsj);
}

}  // namespace yoga

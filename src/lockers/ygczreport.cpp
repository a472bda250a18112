/*
 * Lays out the printed list of locker rentals and returns over the same query dataset that the
 * management window searches, so its rows and sums follow that window's last search.
 */
#include "lockers/ygczreport.h"

#include "data/korvtdm.h"
#include "printing/tablereport.h"

namespace yoga {

TygczreportForm *ygczreportForm = nullptr;

// Builds the layout once. A locker rented with a deposit of 50 and then returned brings 50 and
// -50, adding 0 to 押金合计, while its rent stays in 租金合计.
TygczreportForm::TygczreportForm(QWidget *parent) : ReportForm(QStringLiteral("衣柜出租记录"), parent) {
    setObjectName(QStringLiteral("ygczreportForm"));
    using namespace printing;
    // Returns book their deposit as a negative amount: the sum is what is still held.
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("衣柜出租记录"),
                      .columns = {{QStringLiteral("会员卡号"), {}, px(80)},
                                  {QStringLiteral("会员姓名"), {}, px(80)},
                                  {QStringLiteral("衣柜编号"), {}, px(80)},
                                  {QStringLiteral("登记日期"), {}, px(80)},
                                  {QStringLiteral("出租状态"), {}, px(80)},
                                  {QStringLiteral("起始日期"), {}, px(80)},
                                  {QStringLiteral("截止日期"), {}, px(80)},
                                  {QStringLiteral("租金"), {}, px(70), Mask::None, Qt::AlignRight},
                                  {QStringLiteral("押金"), {}, px(70), Mask::None, Qt::AlignRight}},
                      .summary = {says(QStringLiteral("租金合计：")), sumOf(QStringLiteral("租金")),
                                  says(QStringLiteral("押金合计：")), sumOf(QStringLiteral("押金"))}});
    // Found by name in the report; the management window sets both texts before each preview.
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QuickRep1->setDataSet(korvtDMForm->ADOQ_ygcz);
}

}  // namespace yoga

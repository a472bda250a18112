/*
 * Builds the printed payment history of one member and previews it. The constructor binds the
 * report to ADOQ_hyczjl once, and PrintPaymentHistory renews only the two header labels, so the
 * rows are whatever that dataset holds at the time. korvtDMForm has to exist before the form is
 * constructed, and the form before anything is printed.
 */
#include "members/hyczjlreport.h"

#include "data/clock.h"
#include "data/korvtdm.h"
#include "frontdesk/frontdesk.h"
#include "printing/tablereport.h"

namespace yoga {

ThyczjlreportForm *hyczjlreportForm = nullptr;

ThyczjlreportForm::ThyczjlreportForm(QWidget *parent) : ReportForm(QStringLiteral("会员充值记录"), parent) {
    setObjectName(QStringLiteral("hyczjlreportForm"));
    using namespace printing;
    // The last column gives "备注" separately because its heading is padded with spaces. The sums
    // name their columns by the same text as the headings, so renaming one means renaming both.
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("会员充值记录"),
                      .columns = {{QStringLiteral("充值日期"), {}, px(130)},
                                  {QStringLiteral("充值金额"), {}, px(80)},
                                  {QStringLiteral("优惠金额"), {}, px(80)},
                                  {QStringLiteral("充值说明"), {}, px(120)},
                                  {QStringLiteral("操作员"), {}, px(80)},
                                  {QStringLiteral("备        注"), QStringLiteral("备注"), px(220)}},
                      .summary = {says(QStringLiteral("充值金额合计：")), sumOf(QStringLiteral("充值金额")),
                                  says(QStringLiteral("优惠金额合计：")), sumOf(QStringLiteral("优惠金额"))}});
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QuickRep1->setDataSet(korvtDMForm->ADOQ_hyczjl);
}

void PrintPaymentHistory() {
    hyczjlreportForm->QRLabel2->setText(QStringLiteral("打印时间：") +
                                        Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    hyczjlreportForm->QRLabel3->setText(QStringLiteral("会员姓名：") + frontDesk().shownCard() +
                                        QStringLiteral("  ") + frontDesk().shown(PanelField::Name));
    // ADOQ_hyczjl is the panel's grid: bound to the card shown, or to no card.
    hyczjlreportForm->QuickRep1->Preview();
}

}  // namespace yoga

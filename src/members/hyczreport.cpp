/*
 * Reads the payments of a date range into ADOQ_hycz and prints them with totals. openPayments
 * fills the dataset, and PreviewPaymentStatistics prints it as it then stands, through the binding
 * made in the constructor. Nothing ties the range text to the rows, so the caller has to pass the
 * text of the range it last opened.
 */
#include "members/hyczreport.h"

#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/lookups.h"
#include "members/daterange.h"
#include "printing/tablereport.h"

namespace yoga {

ThyczreportForm *hyczreportForm = nullptr;

ThyczreportForm::ThyczreportForm(QWidget *parent) : ReportForm(QStringLiteral("会员充值统计"), parent) {
    setObjectName(QStringLiteral("hyczreportForm"));
    using namespace printing;
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("会员充值统计"),
                      .columns = {{QStringLiteral("充值日期"), {}, px(130)},
                                  {QStringLiteral("会员卡号"), {}, px(75)},
                                  {QStringLiteral("会员姓名"), {}, px(75)},
                                  {QStringLiteral("充值金额"), {}, px(60)},
                                  {QStringLiteral("优惠金额"), {}, px(60)},
                                  {QStringLiteral("充值说明"), {}, px(120)},
                                  {QStringLiteral("操作员"), {}, px(70)},
                                  {QStringLiteral("备注"), {}, px(120)}},
                      .summary = {says(QStringLiteral("金额合计：")), sumOf(QStringLiteral("充值金额")).under(),
                                  sumOf(QStringLiteral("优惠金额")).under()}});
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QuickRep1->setDataSet(korvtDMForm->ADOQ_hycz);
}

// Range and filter are both set on each call, so nothing of an earlier search survives into the
// next one.
void openPayments(const QDate &from, const QDate &to, const QString &search) {
    Dataset *ds = korvtDMForm->ADOQ_hycz;
    // closed first, the filter set on no rows: the grid takes the new rows once
    ds->close();
    ds->setParams(dayRangeParams(from, to));
    ds->setFilter(cardOrNameContains(search));
    ds->open();
}

// The form is one shared instance that keeps its label texts, so both are written again before
// each preview.
void PreviewPaymentStatistics(const QString &rangeText) {
    hyczreportForm->QRLabel2->setText(QStringLiteral("统计日期：") + rangeText);
    hyczreportForm->QRLabel3->setText(QStringLiteral("打印时间：") +
                                      Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    hyczreportForm->QuickRep1->Preview();
}

}  // namespace yoga

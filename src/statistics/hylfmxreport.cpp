/*
 * Lays out the printed list of single visits over ADOQ_hylfmx, the dataset of the window's first
 * grid.
 */
#include "statistics/hylfmxreport.h"

#include "data/korvtdm.h"
#include "printing/tablereport.h"

namespace yoga {

ThylfmxreportForm *hylfmxreportForm = nullptr;

ThylfmxreportForm::ThylfmxreportForm(QWidget *parent) : ReportForm(QStringLiteral("会员来访明细"), parent) {
    setObjectName(QStringLiteral("hylfmxreportForm"));
    using namespace printing;
    // No column here holds a number to sum, so the summary has a named label instead. The window
    // sets it to the row count, and the name must match the lookup of QRLabel9 below.
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("会员登记明细"),
                      .columns = {{QStringLiteral("会员卡号"), {}, px(160)},
                                  {QStringLiteral("会员姓名"), {}, px(160)},
                                  {QStringLiteral("会员类型"), {}, px(160)},
                                  {QStringLiteral("登记时间"), {}, 0}},
                      .summary = {says(QStringLiteral("汇总人数：")), labelled(QStringLiteral("QRLabel9"))}});
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QRLabel9 = label(QStringLiteral("QRLabel9"));
    QuickRep1->setDataSet(korvtDMForm->ADOQ_hylfmx);
}

}  // namespace yoga

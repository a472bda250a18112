/*
 * Lays out the printed expense list once, at construction, with a money total of 金额 below it. The
 * rows come from the dataset named ADOQ_fyzc.
 */
#include "expenses/rczcreport.h"

#include "data/korvtdm.h"
#include "expenses/expenses.h"
#include "printing/tablereport.h"

namespace yoga {

TrczcreportForm *rczcreportForm = nullptr;

TrczcreportForm::TrczcreportForm(QWidget *parent) : ReportForm(QStringLiteral("日常支出报表"), parent) {
    setObjectName(QStringLiteral("rczcreportForm"));
    using namespace printing;
    // The last column names its field separately because its heading is spaced out with blanks and
    // so differs from 备注.
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("日常支出报表"),
                      .columns = {{QStringLiteral("日期"), {}, px(90)},
                                  {QStringLiteral("项目名称"), {}, px(110)},
                                  {QStringLiteral("金额"), {}, px(90), Mask::Money, Qt::AlignRight},
                                  {QStringLiteral("经办人"), {}, px(90)},
                                  {QStringLiteral("操作员"), {}, px(90)},
                                  {QStringLiteral("备    注"), QStringLiteral("备注"), 0}},
                      .summary = {says(QStringLiteral("金额合计：")), sumOf(QStringLiteral("金额"))}});
    // Both labels get their text from TrczcForm::SpeedButton5Click just before each preview.
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QuickRep1->setDataSet(korvtDMForm->add(QStringLiteral("ADOQ_fyzc"), sql::kExpenseList));
}

}  // namespace yoga

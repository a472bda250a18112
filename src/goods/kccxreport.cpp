/*
 * Defines the printed stock list, with its columns and totals, over the dataset the stock window
 * shows. PreviewStockReport() is the way in from that window: it loads the remaining rows and then
 * opens the preview.
 */
#include "goods/kccxreport.h"

#include "data/korvtdm.h"
#include "goods/stockqueries.h"
#include "printing/tablereport.h"

namespace yoga {

TkccxreportForm *kccxreportForm = nullptr;

TkccxreportForm::TkccxreportForm(QWidget *parent) : ReportForm(QStringLiteral("库存查询报表"), parent) {
    setObjectName(QStringLiteral("kccxreportForm"));
    using namespace printing;
    buildTableReport(QuickRep1->report(),
                     {.title = QStringLiteral("库存查询报表"),
                      .labels = {},
                      .columns = {{QStringLiteral("商品编号"), {}, px(80)},
                                  {QStringLiteral("商品名称"), {}, 0},
                                  {QStringLiteral("单位"), {}, px(50)},
                                  {QStringLiteral("库存量"), {}, px(70), Mask::None, Qt::AlignRight},
                                  {QStringLiteral("销售总数"), {}, px(70), Mask::None, Qt::AlignRight},
                                  {QStringLiteral("预售单价"), {}, px(70), Mask::Money, Qt::AlignRight},
                                  {QStringLiteral("备注"), {}, px(150)}},
                      .summary = {says(QStringLiteral("合计：")), sumOf(QStringLiteral("库存量")).under(),
                                  sumOf(QStringLiteral("销售总数")).under()}});
    QuickRep1->setDataSet(korvtDMForm->add(QStringLiteral("ADODS_kccx"), sql::kStockList));
}

void PreviewStockReport() {
    // The window opens this dataset OnDemand, so without the fetch the print and its two sums
    // could stop at the rows the grid had read so far. It has to come before Preview().
    korvtDMForm->dataset(QStringLiteral("ADODS_kccx"))->fetchAll();  // every goods the grid would show
    kccxreportForm->QuickRep1->Preview();
}

}  // namespace yoga

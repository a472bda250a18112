/*
 * Configures the purchase summary report: its columns, a quantity total and the query that feeds
 * them all go to the TGoodsQueryReport base.
 */
#include "goods/spcghzreport.h"

#include "data/korvtdm.h"
#include "goods/stockqueries.h"

namespace yoga {

TspcghzreportForm *spcghzreportForm = nullptr;

// korvtDMForm is used while the base is being constructed, so the data module has to exist before
// this form is created.
TspcghzreportForm::TspcghzreportForm(QWidget *parent)
    : TGoodsQueryReport(
          QStringLiteral("商品采购汇总报表"), QStringLiteral("打印日期："),
          {.title = QStringLiteral("商品采购汇总报表"),
           .columns = {{QStringLiteral("商品编号"), {}, printing::px(150)},
                       {QStringLiteral("商品名称"), {}, 0},
                       {QStringLiteral("单位"), {}, printing::px(120)},
                       {QStringLiteral("进货数量"), {}, printing::px(140), printing::Mask::None, Qt::AlignRight}},
           .summary = {printing::says(QStringLiteral("数量合计：")), printing::sumOf(QStringLiteral("进货数量"))}},
          korvtDMForm->add(QStringLiteral("ADOQ_cghz"), sql::kPurchaseSummary), parent) {
    setObjectName(QStringLiteral("spcghzreportForm"));
}

}  // namespace yoga

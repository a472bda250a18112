/*
 * Describes the sales summary report to the TGoodsQueryReport base, which receives the columns,
 * the two totals and the query in one constructor call.
 */
#include "goods/spxshzreport.h"

#include "data/korvtdm.h"
#include "goods/stockqueries.h"

namespace yoga {

TspxshzreportForm *spxshzreportForm = nullptr;

// The names given to sumOf are those of two columns above, so they have to be renamed together.
// The data module must already exist, because its add call runs before the base is constructed.
TspxshzreportForm::TspxshzreportForm(QWidget *parent)
    : TGoodsQueryReport(
          QStringLiteral("商品销售汇总"), QStringLiteral("打印时间："),
          {.title = QStringLiteral("商品销售汇总"),
           .columns = {{QStringLiteral("商品编号"), {}, printing::px(120)},
                       {QStringLiteral("商品名称"), {}, 0},
                       {QStringLiteral("单位"), {}, printing::px(100)},
                       {QStringLiteral("销售数量"), {}, printing::px(110), printing::Mask::None, Qt::AlignRight},
                       {QStringLiteral("总金额"), {}, printing::px(120), printing::Mask::Money, Qt::AlignRight}},
           .summary = {printing::says(QStringLiteral("数量合计：")), printing::sumOf(QStringLiteral("销售数量")),
                       printing::says(QStringLiteral("金额合计：")), printing::sumOf(QStringLiteral("总金额"))}},
          korvtDMForm->add(QStringLiteral("ADOQ_spxshz"), sql::kSalesSummary), parent) {
    setObjectName(QStringLiteral("spxshzreportForm"));
}

}  // namespace yoga

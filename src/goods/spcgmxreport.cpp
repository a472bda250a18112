/*
 * Prints purchases and purchase returns from the journal as one table, closing with the net sums
 * of quantity and amount. The form only supplies a title, a table definition and the dataset it
 * registers under ADOQ_jhcx; the rest comes from its base class.
 */
#include "goods/spcgmxreport.h"

#include "data/korvtdm.h"
#include "goods/stockqueries.h"

namespace yoga {

TspcgmxreportForm *spcgmxreportForm = nullptr;

namespace {
using namespace printing;
// Plain sums give net figures because kPurchaseLines delivers returns below zero: 10 bought at
// 5.00 and 2 returned give quantity 8 and amount 50 − 10 = 40.
TableReport definition() {
    return {.title = QStringLiteral("商品采购明细报表"),
            .columns = {{QStringLiteral("日期"), {}, px(80), Mask::Date},
                        {QStringLiteral("商品编号"), {}, px(75)},
                        {QStringLiteral("商品名称"), {}, 0},
                        {QStringLiteral("单位"), {}, px(45)},
                        {QStringLiteral("单价"), {}, px(65), Mask::Money, Qt::AlignRight},
                        {QStringLiteral("数量"), {}, px(60), Mask::None, Qt::AlignRight},
                        {QStringLiteral("总金额"), {}, px(80), Mask::Money, Qt::AlignRight},
                        {QStringLiteral("操作员"), {}, px(70)}},
            .summary = {says(QStringLiteral("数量合计：")), sumOf(QStringLiteral("数量")),
                        says(QStringLiteral("金额合计：")), sumOf(QStringLiteral("总金额"))}};
}
}  // namespace

// korvtDMForm must exist before this form is built, since the dataset is added to it here.
TspcgmxreportForm::TspcgmxreportForm(QWidget *parent)
    : TGoodsQueryReport(QStringLiteral("商品采购明细报表"), QStringLiteral("打印日期："), definition(),
                        korvtDMForm->add(QStringLiteral("ADOQ_jhcx"), sql::kPurchaseLines), parent) {
    setObjectName(QStringLiteral("spcgmxreportForm"));
}

}  // namespace yoga

/*
 * Feeds the sales detail report to the TGoodsQueryReport base: definition() supplies the columns
 * and totals, and the constructor pairs them with the sales query.
 */
#include "goods/spxsmxreport.h"

#include "data/korvtdm.h"
#include "goods/stockqueries.h"

namespace yoga {

TspxsmxreportForm *spxsmxreportForm = nullptr;

namespace {
using namespace printing;
TableReport definition() {
    // The date column alone carries a second name, 消费日期, beside its heading. Both totals are plain
    // column sums, because returns come as negative lines and cancel out by themselves: 100.00
    // sold and 30.00 returned add up to 70.00.
    return {.title = QStringLiteral("商品销售明细"),
            .columns = {{QStringLiteral("日期"), QStringLiteral("消费日期"), px(118)},
                        {QStringLiteral("商品编号"), {}, px(65)},
                        {QStringLiteral("商品名称"), {}, 0},
                        {QStringLiteral("单位"), {}, px(40)},
                        {QStringLiteral("单价"), {}, px(58), Mask::Money, Qt::AlignRight},
                        {QStringLiteral("数量"), {}, px(48), Mask::None, Qt::AlignRight},
                        {QStringLiteral("折扣率"), {}, px(48), Mask::None, Qt::AlignRight},
                        {QStringLiteral("总金额"), {}, px(70), Mask::Money, Qt::AlignRight},
                        {QStringLiteral("操作员"), {}, px(62)}},
            .summary = {says(QStringLiteral("数量合计：")), sumOf(QStringLiteral("数量")),
                        says(QStringLiteral("金额合计：")), sumOf(QStringLiteral("总金额"))}};
}
}  // namespace

TspxsmxreportForm::TspxsmxreportForm(QWidget *parent)
    : TGoodsQueryReport(QStringLiteral("商品销售明细"), QStringLiteral("打印时间："), definition(),
                        korvtDMForm->add(QStringLiteral("ADOQ_spxsmx"), sql::kSalesLines), parent) {
    setObjectName(QStringLiteral("spxsmxreportForm"));
}

}  // namespace yoga

/*
 * Builds the purchase detail report from a table definition and a query, then supplies the one
 * figure that is not a plain column sum. The definition keeps a named place in the summary, the
 * constructor looks up the label for it, and fillLabels writes the net amount there.
 */
#include "goods/spcgmxreport.h"

#include "data/korvtdm.h"
#include "data/money.h"
#include "goods/stockqueries.h"

namespace yoga {

TspcgmxreportForm *spcgmxreportForm = nullptr;

namespace {
using namespace printing;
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
            // the amounts are all positive: the net one is counted by the opener
            .summary = {says(QStringLiteral("数量合计：")), sumOf(QStringLiteral("数量")),
                        says(QStringLiteral("金额合计：")), labelled(QStringLiteral("QRLabel4"))}};
}
}  // namespace

TspcgmxreportForm::TspcgmxreportForm(QWidget *parent)
    : TGoodsQueryReport(QStringLiteral("商品采购明细报表"), QStringLiteral("打印日期："), definition(),
                        korvtDMForm->add(QStringLiteral("ADOQ_jhcx"), sql::kPurchaseLines), parent) {
    setObjectName(QStringLiteral("spcgmxreportForm"));
    // The name has to match the labelled entry in definition(), which is where the net amount
    // appears.
    QRLabel4 = label(QStringLiteral("QRLabel4"));
}

void TspcgmxreportForm::fillLabels() {
    double net = 0;
    for (int i = 0; i < rows->rowCount(); ++i)
        net += netPurchaseAmount(rows->row(i).real(QStringLiteral("数量")), rows->row(i).real(QStringLiteral("总金额")));
    QRLabel4->setText(printing::formatValue(roundMoney(net), printing::Mask::Money));
}

}  // namespace yoga

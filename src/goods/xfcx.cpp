/*
 * Sets up the shared goods query window for sales: the base class receives the titles, both
 * datasets and the column lists, and asks the two overrides for the reports. openSalesQuery tests
 * the right and then goes through showSalesQuery, which prepares the window and runs it modally.
 */
#include "goods/xfcx.h"

#include "access/guard.h"
#include "data/korvtdm.h"
#include "goods/spxshzreport.h"
#include "goods/spxsmxreport.h"
#include "goods/stockqueries.h"

namespace yoga {

TxfcxForm *xfcxForm = nullptr;

// The base is initialized before the members, so both datasets have been added by the time the
// members below look them up by the same names.
TxfcxForm::TxfcxForm(QWidget *parent)
    : TGoodsQueryForm({QStringLiteral("xfcxForm"),
                       QStringLiteral("商品销售查询"),
                       QStringLiteral("商品销售明细"),
                       QStringLiteral("商品销售汇总"),
                       korvtDMForm->add(QStringLiteral("ADOQ_spxsmx"), sql::kSalesLines),
                       korvtDMForm->add(QStringLiteral("ADOQ_spxshz"), sql::kSalesSummary),
                       {{QStringLiteral("消费日期"), 120},
                        {QStringLiteral("商品编号"), 75},
                        {QStringLiteral("商品名称"), 101},
                        {QStringLiteral("单位"), 65},
                        {QStringLiteral("单价"), 65},
                        {QStringLiteral("数量"), 65},
                        {QStringLiteral("折扣率"), 65},
                        {QStringLiteral("总金额"), 75},
                        {QStringLiteral("操作员"), 75}},
                       {{QStringLiteral("商品编号"), 130},
                        {QStringLiteral("商品名称"), 190},
                        {QStringLiteral("单位"), 130},
                        {QStringLiteral("销售数量"), 130},
                        {QStringLiteral("总金额"), 130}},
                       QStringLiteral("SpeedButton3")},
                      parent),
      ADOQ_spxsmx(korvtDMForm->dataset(QStringLiteral("ADOQ_spxsmx"))),
      ADOQ_spxshz(korvtDMForm->dataset(QStringLiteral("ADOQ_spxshz"))),
      SpeedButton3(exitButton) {}

// The global is read at each call, so the report form may be created after this window.
TGoodsQueryReport *TxfcxForm::detailReport() const { return spxsmxreportForm; }
TGoodsQueryReport *TxfcxForm::summaryReport() const { return spxshzreportForm; }

void showSalesQuery() {
    // Preparing comes first because exec blocks until the window is closed.
    xfcxForm->prepare();
    xfcxForm->exec();
}

void openSalesQuery() {
    if (CheckPermission(QStringLiteral("商品消费查询"))) showSalesQuery();
}

}  // namespace yoga

/*
 * Sets up the shared two-page query window for purchases: it registers the datasets, gives the
 * columns of each page and supplies the matching reports. openPurchaseQuery() checks the
 * permission and goes on to showPurchaseQuery(), which fills the window and then runs it modally.
 * Both work on the window that jhcxForm points to, so that pointer has to be set first.
 */
#include "goods/jhcx.h"

#include "access/guard.h"
#include "data/korvtdm.h"
#include "goods/spcghzreport.h"
#include "goods/spcgmxreport.h"
#include "goods/stockqueries.h"

namespace yoga {

TjhcxForm *jhcxForm = nullptr;

// The base constructor binds the grids to the datasets, so add() has to register them within its
// arguments. The members are initialized after the base and look the datasets up by the same
// names; SpeedButton2 is a second name for the exit button the base has created.
TjhcxForm::TjhcxForm(QWidget *parent)
    : TGoodsQueryForm({QStringLiteral("jhcxForm"),
                       QStringLiteral("商品采购查询"),
                       QStringLiteral("商品采购明细"),
                       QStringLiteral("商品采购汇总"),
                       korvtDMForm->add(QStringLiteral("ADOQ_jhcx"), sql::kPurchaseLines),
                       korvtDMForm->add(QStringLiteral("ADOQ_cghz"), sql::kPurchaseSummary),
                       {{QStringLiteral("日期"), 80},
                        {QStringLiteral("商品编号"), 80},
                        {QStringLiteral("商品名称"), 108},
                        {QStringLiteral("单位"), 65},
                        {QStringLiteral("单价"), 65},
                        {QStringLiteral("数量"), 65},
                        {QStringLiteral("折扣率"), 65},
                        {QStringLiteral("总金额"), 80},
                        {QStringLiteral("操作员"), 80}},
                       {{QStringLiteral("商品编号"), 160},
                        {QStringLiteral("商品名称"), 213},
                        {QStringLiteral("单位"), 160},
                        {QStringLiteral("进货数量"), 160}},
                       QStringLiteral("SpeedButton2")},
                      parent),
      ADOQ_jhcx(korvtDMForm->dataset(QStringLiteral("ADOQ_jhcx"))),
      ADOQ_cghz(korvtDMForm->dataset(QStringLiteral("ADOQ_cghz"))),
      SpeedButton2(exitButton) {}

TGoodsQueryReport *TjhcxForm::detailReport() const { return spcgmxreportForm; }
TGoodsQueryReport *TjhcxForm::summaryReport() const { return spcghzreportForm; }

void showPurchaseQuery() {
    jhcxForm->prepare();
    jhcxForm->exec();
}

void openPurchaseQuery() {
    if (CheckPermission(QStringLiteral("商品采购查询"))) showPurchaseQuery();
}

}  // namespace yoga

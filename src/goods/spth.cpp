/*
 * Reuses the purchase window for returns, supplying its own line editor and its own permission
 * check.
 */
#include "goods/spth.h"

#include "access/guard.h"
#include "goods/thsplr.h"

namespace yoga {

TspthForm *spthForm = nullptr;

TjhsplrForm *TspthForm::lineEditor() const { return thsplrForm; }

void showPurchaseReturns() {
    spthForm->prepare();
    spthForm->exec();
}

void openPurchaseReturns() {
    if (CheckPermission(QStringLiteral("商品退货"))) showPurchaseReturns();
}

}  // namespace yoga

#pragma once
// The purchase-return window "采购退货": the purchase window's goods lists,
// tree and basket, each line booked out of stock as "采购退货" on "确定".
// The stock may go below zero.

#include "goods/spjh.h"

namespace yoga {

class TspthForm : public TspjhForm {
    Q_OBJECT
public:
    explicit TspthForm(QWidget *parent = nullptr) : TspjhForm(StockKind::PurchaseReturn, parent) {}

protected:
    TjhsplrForm *lineEditor() const override;
};

extern TspthForm *spthForm;

// "商品退货" (navigation item and N21): the right, then the window.
void openPurchaseReturns();
// The window without the check (the main window's table has made it).
void showPurchaseReturns();

}  // namespace yoga

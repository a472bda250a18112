#pragma once
// The purchase-return line editor "采购退货商品录入": the purchase line
// editor for a return, its price starting at the reference price, with the
// goods' return history.

#include "goods/jhsplr.h"

namespace yoga {

class TthsplrForm : public TjhsplrForm {
    Q_OBJECT
public:
    explicit TthsplrForm(QWidget *parent = nullptr) : TjhsplrForm(StockKind::PurchaseReturn, parent) {}
};

extern TthsplrForm *thsplrForm;

}  // namespace yoga

#pragma once
// "商品采购明细报表": the purchases and purchase returns the purchase query
// lists, a return below zero in quantity and amount, with the net sums.

#include "goods/goodsqueryreport.h"

namespace yoga {

class TspcgmxreportForm : public TGoodsQueryReport {
    Q_OBJECT
public:
    explicit TspcgmxreportForm(QWidget *parent = nullptr);
};

extern TspcgmxreportForm *spcgmxreportForm;

}  // namespace yoga

#pragma once
// "商品销售明细": the consumption lines the sales query lists, returns as
// negative lines, with the net quantity and amount.

#include "goods/goodsqueryreport.h"

namespace yoga {

class TspxsmxreportForm : public TGoodsQueryReport {
    Q_OBJECT
public:
    explicit TspxsmxreportForm(QWidget *parent = nullptr);
};

extern TspxsmxreportForm *spxsmxreportForm;

}  // namespace yoga

#pragma once
// "商品销售汇总": the net quantity and amount sold of each goods.

#include "goods/goodsqueryreport.h"

namespace yoga {

class TspxshzreportForm : public TGoodsQueryReport {
    Q_OBJECT
public:
    explicit TspxshzreportForm(QWidget *parent = nullptr);
};

extern TspxshzreportForm *spxshzreportForm;

}  // namespace yoga

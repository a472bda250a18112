#pragma once
// "商品采购汇总报表": the net quantity purchased of each goods.

#include "goods/goodsqueryreport.h"

namespace yoga {

class TspcghzreportForm : public TGoodsQueryReport {
    Q_OBJECT
public:
    explicit TspcghzreportForm(QWidget *parent = nullptr);
};

extern TspcghzreportForm *spcghzreportForm;

}  // namespace yoga

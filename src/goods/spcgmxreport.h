#pragma once
// "商品采购明细报表": the purchases and purchase returns the purchase query
// lists, with the net quantity and the net amount (a return's amount
// subtracts, as its quantity does).

#include "goods/goodsqueryreport.h"

namespace yoga {

class TspcgmxreportForm : public TGoodsQueryReport {
    Q_OBJECT
public:
    explicit TspcgmxreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel4;  // the net amount after "金额合计："

protected:
    void fillLabels() override;
};

extern TspcgmxreportForm *spcgmxreportForm;

}  // namespace yoga

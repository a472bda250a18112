#pragma once
// The purchase query "商品采购查询": the purchases and purchase returns of
// a range of days, line by line and net by goods, each page printed.

#include "goods/goodsquery.h"

namespace yoga {

class TjhcxForm : public TGoodsQueryForm {
    Q_OBJECT
public:
    explicit TjhcxForm(QWidget *parent = nullptr);
    Dataset *ADOQ_jhcx, *ADOQ_cghz;
    QPushButton *SpeedButton2;  // 退出

protected:
    TGoodsQueryReport *detailReport() const override;
    TGoodsQueryReport *summaryReport() const override;
};

extern TjhcxForm *jhcxForm;

// "商品采购查询" (navigation item and N22): the right, then the window.
void openPurchaseQuery();
// The window without the check (the main window's table has made it).
void showPurchaseQuery();

}  // namespace yoga

#pragma once
// The sales query "商品销售查询": the consumption lines of a range of days
// (goods and services, returns as negative lines), line by line and net by
// goods, each page printed.

#include "goods/goodsquery.h"

namespace yoga {

class TxfcxForm : public TGoodsQueryForm {
    Q_OBJECT
public:
    explicit TxfcxForm(QWidget *parent = nullptr);
    Dataset *ADOQ_spxsmx, *ADOQ_spxshz;
    QPushButton *SpeedButton3;  // 退出

protected:
    TGoodsQueryReport *detailReport() const override;
    TGoodsQueryReport *summaryReport() const override;
};

extern TxfcxForm *xfcxForm;

// "商品消费查询" (navigation item and N23): the right, then the window.
void openSalesQuery();
// The window without the check (the main window's table has made it).
void showSalesQuery();

}  // namespace yoga

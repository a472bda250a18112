#pragma once
// "库存查询报表": the stock list as its grid shows it, with the totals of
// the stock and of the quantity sold.

#include "printing/quickrep.h"

namespace yoga {

class TkccxreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit TkccxreportForm(QWidget *parent = nullptr);
};

extern TkccxreportForm *kccxreportForm;

// The stock window's "打印": the preview over ADODS_kccx as it stands.
void PreviewStockReport();

}  // namespace yoga

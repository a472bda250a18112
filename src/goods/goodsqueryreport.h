#pragma once
// The reports of the purchase and sales queries: a table report over a
// query's dataset as its grid shows it, the range of days at the left and
// the time of printing at the right.

#include "printing/quickrep.h"
#include "printing/tablereport.h"

namespace yoga {

class TGoodsQueryReport : public ReportForm {
    Q_OBJECT
public:
    QRLabel *QRLabel2, *QRLabel3;

    // "查询日期：" + the range as typed, the time of printing, and the preview.
    void preview(const QString &rangeText);

protected:
    // printedCaption: "打印日期：" (purchase reports) or "打印时间：" (sales reports).
    TGoodsQueryReport(const QString &caption, const QString &printedCaption, const printing::TableReport &def,
                      const Dataset *rows, QWidget *parent);
private:
    QString printedCaption;
};

}  // namespace yoga

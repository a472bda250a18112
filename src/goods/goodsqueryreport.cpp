/*
 * Lays out a table report over a query's rows once, in the constructor, and shows it on demand.
 * Each preview() writes the range and the current time into the two labels first, so a report
 * opened again carries the new time.
 */
#include "goods/goodsqueryreport.h"

#include "data/clock.h"

namespace yoga {

TGoodsQueryReport::TGoodsQueryReport(const QString &caption, const QString &printedCaption,
                                     const printing::TableReport &def, const Dataset *rows, QWidget *parent)
    : ReportForm(caption, parent), printedCaption(printedCaption) {
    printing::buildTableReport(QuickRep1->report(), def);
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QuickRep1->setDataSet(rows);
}

void TGoodsQueryReport::preview(const QString &rangeText) {
    QRLabel2->setText(QStringLiteral("查询日期：") + rangeText);
    QRLabel3->setText(printedCaption + Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    QuickRep1->Preview();
}

}  // namespace yoga

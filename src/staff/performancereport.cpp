/*
 * Turns a table definition and a dataset into a report that can be previewed. The constructor
 * builds the layout and binds the rows once; each preview() then rewrites the two heading lines,
 * loads the remaining rows and opens the preview, so one form can serve many ranges.
 */
#include "staff/performancereport.h"

#include "data/clock.h"
#include "data/dataset.h"

namespace yoga {

// def can be a temporary of the subclass constructor, so no reference to it may outlive this call.
PerformanceReportForm::PerformanceReportForm(const QString &name, const printing::TableReport &def, Dataset *ds,
                                             QWidget *parent)
    : ReportForm(def.title, parent), rows(ds) {
    setObjectName(name);
    printing::buildTableReport(QuickRep1->report(), def);
    QRLabel2 = label(QStringLiteral("QRLabel2"));
    QRLabel3 = label(QStringLiteral("QRLabel3"));
    QuickRep1->setDataSet(rows);
}

// The dates are only printed and filter nothing: the rows must already have been queried for the
// same range.
void PerformanceReportForm::preview(const QDate &from, const QDate &to) {
    const QString day = QStringLiteral("yyyy-MM-dd");
    QRLabel2->setText(QStringLiteral("统计日期：") + from.toString(day) + QStringLiteral(" 至 ") + to.toString(day));
    QRLabel3->setText(QStringLiteral("打印时间：") + Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // the detail lists read their rows as the grid scrolls: the report takes them all
    if (rows->isOpen()) rows->fetchAll();
    QuickRep1->Preview();
}

// count names both the column and the sum under it, so it must match the list's own name for that
// figure.
printing::TableReport personRanking(const QString &title, const QString &person, const QString &count) {
    using namespace printing;
    const QString amount = QStringLiteral("金额合计");
    return {.title = title,
            .columns = {{person, {}, 0},
                        {count, {}, px(200), Mask::None, Qt::AlignRight},
                        {amount, {}, px(200), Mask::Money, Qt::AlignRight}},
            .summary = {says(QStringLiteral("合    计")), sumOf(count).under(), sumOf(amount).under()}};
}

}  // namespace yoga

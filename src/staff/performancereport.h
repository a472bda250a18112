#pragma once
// What the ten reports of the staff performance window share: a table over
// one of the window's lists as it stands (its filter applied), with the
// statistics dates and the print time under the title.

#include "printing/quickrep.h"
#include "printing/tablereport.h"

class QDate;

namespace yoga {

class PerformanceReportForm : public ReportForm {
    Q_OBJECT
public:
    PerformanceReportForm(const QString &name, const printing::TableReport &def, Dataset *rows,
                          QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3;

    // "统计日期：" the dates as the fields hold them now, "打印时间：" now;
    // every row of the list, then the preview.
    void preview(const QDate &from, const QDate &to);

private:
    Dataset *rows;
};

// A ranking of a count and an amount per person (the consultants, the
// coaches' sales, the services): the person, the two figures, and
// "合    计" with the sums under their columns.
printing::TableReport personRanking(const QString &title, const QString &person, const QString &count);

}  // namespace yoga

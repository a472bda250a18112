#pragma once
// "营业综合情况": the business report's totals page, five groups of
// captions and the values the window shows.

#include "printing/quickrep.h"

#include <QStringList>

namespace yoga {

class TzhqkreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit TzhqkreportForm(QWidget *parent = nullptr);

    QRLabel *QRLabel24;  // the range
    // 开户收费 … 现金收入, in the order of the groups
    QRLabel *QRLabel25, *QRLabel26, *QRLabel27, *QRLabel28, *QRLabel29, *QRLabel30, *QRLabel31, *QRLabel32,
        *QRLabel33, *QRLabel34, *QRLabel35, *QRLabel36, *QRLabel37, *QRLabel38, *QRLabel39;
    QRLabel *QRLabel40;  // the time printed

    // QRLabel25 to QRLabel39 take the texts in that order.
    void setValues(const QStringList &texts);
};

extern TzhqkreportForm *zhqkreportForm;

}  // namespace yoga

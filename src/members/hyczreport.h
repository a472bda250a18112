#pragma once
// "会员充值统计": the payments of a date range with their totals, printed
// by the payment statistics and by the business report.

#include "printing/quickrep.h"

#include <QDate>

namespace yoga {

class ThyczreportForm : public ReportForm {
    Q_OBJECT
public:
    explicit ThyczreportForm(QWidget *parent = nullptr);
    QRLabel *QRLabel2, *QRLabel3;
};

extern ThyczreportForm *hyczreportForm;

// ADOQ_hycz read for a range of whole days, newest first, and narrowed to
// the payments whose card number or member name contains the search text
// (none when it is empty).
void openPayments(const QDate &from, const QDate &to, const QString &search = {});

// Previews the report over ADOQ_hycz as it stands: "统计日期：" + the range
// text at the left, "打印时间：" + now at the right.
void PreviewPaymentStatistics(const QString &rangeText);

}  // namespace yoga

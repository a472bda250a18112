#pragma once
// The shape most reports share: a bold centred title, one or two labels the
// opener writes under it ("统计日期：…" at the left, "打印时间：…" at the
// right), a boxed cell per column in the column header and in each row, and
// a boxed summary line of texts, sums and labels. A report window defines
// one and builds it on its report:
//
//   buildTableReport(QuickRep1->report(), {
//       .title = QStringLiteral("会员充值统计"),
//       .columns = {{QStringLiteral("充值日期"), {}, px(130)},
//                   {QStringLiteral("充值金额"), {}, px(60)}, …},
//       .summary = {says(QStringLiteral("金额合计：")), sumOf(QStringLiteral("充值金额")).under()},
//   });
//   QRLabel2 = label(QStringLiteral("QRLabel2"));

#include "printing/report.h"

namespace yoga::printing {

// One thing on the summary line: a fixed text, the sum of a field, or a
// label the opener writes. It follows the item before it on the line, or
// stands in the cell of a column (under()).
struct SummaryItem {
    enum class Kind { Text, Sum, Label };
    Kind kind = Kind::Text;
    QString text;    // Text: the text; Sum: the field summed; Label: the label's name
    QString column;  // a column's caption or field; empty: after the item before
    std::optional<Mask> mask;  // Sum: unset, as its field's column writes it

    // In the cell of a column; a sum without a column name: its own field's.
    SummaryItem under(const QString &column = {}) const;
    SummaryItem as(Mask m) const;
};
SummaryItem says(const QString &text);
SummaryItem sumOf(const QString &field);
SummaryItem labelled(const QString &name);  // "QRLabel12", filled by the opener

struct TableReport {
    QString title{};                 // QRLabel1
    PageSetup page = PageSetup::a4();
    // Named labels under the title: the first at the left, the second at the right.
    QStringList labels{QStringLiteral("QRLabel2"), QStringLiteral("QRLabel3")};
    QVector<Column> columns{};
    QVector<SummaryItem> summary{};  // none: no summary band
    std::optional<QFont> font{};     // unset: 宋体 9 pt
    double headerHeight = 6, rowHeight = 6, summaryHeight = 8;  // mm
};

// Lays the definition out on the report's bands (replacing what they held)
// and returns the table's cells.
TableCells buildTableReport(Report &r, const TableReport &def);

}  // namespace yoga::printing

/*
 * Builds a report from one definition: page and font first, then the title band, the table and the
 * summary line, working from top to bottom in millimetres. The table comes before the summary
 * because summary items can stand in its cells and the box runs to its right edge. Summary items
 * are small values that says, sumOf and labelled create and that under and as return changed
 * copies of, so the calls chain.
 */
#include "printing/tablereport.h"

#include "printing/layout.h"
#include "ui/widgets.h"

namespace yoga::printing {

namespace {
constexpr double kValueWidth = 28;  // mm: a sum or label on the line, after its text
constexpr double kGap = 4;          // mm after a value, before the next text

// Caption or field name both match, and the first column wins; -1 when none does, which the
// summary line treats as "no column".
int columnNamed(const QVector<Column> &columns, const QString &name) {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].caption == name || columns[i].fieldName() == name) return i;
    return -1;
}
}  // namespace

SummaryItem SummaryItem::under(const QString &c) const {
    SummaryItem i = *this;
    // Without a name the item's own text is the column, so sumOf("x").under() stands in the column
    // of x.
    i.column = c.isEmpty() ? text : c;
    return i;
}

SummaryItem SummaryItem::as(Mask m) const {
    SummaryItem i = *this;
    i.mask = m;
    return i;
}

SummaryItem says(const QString &text) { return {SummaryItem::Kind::Text, text, {}, {}}; }
SummaryItem sumOf(const QString &field) { return {SummaryItem::Kind::Sum, field, {}, {}}; }
SummaryItem labelled(const QString &name) { return {SummaryItem::Kind::Label, name, {}, {}}; }

TableCells buildTableReport(Report &r, const TableReport &def) {
    r.page = def.page;
    if (def.font) r.font = *def.font;
    r.title = r.columnHeader = r.detail = r.summary = Band{};
    const double width = r.page.contentRect().width();

    double y = 2;
    r.title.label(def.title, {0, y, 0, 10})
        .setName(QStringLiteral("QRLabel1"))
        .setFont(ui::zhongsong(16))
        .setAlignToBand(Qt::AlignHCenter);
    // The heading takes 2 to 12 mm, so y is now 15; a row of labels brings the band to 22.
    y += 13;
    if (!def.labels.isEmpty()) {
        const bool two = def.labels.size() > 1;
        r.title.label({}, {0, y, two ? width / 2 : width, 6}).setName(def.labels[0]);
        if (two)
            r.title.label({}, {width / 2, y, width / 2, 6})
                .setName(def.labels[1])
                .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        y += 7;
    }
    r.title.height = y;

    const TableCells cells = addTable(r, def.columns, def.headerHeight, def.rowHeight);
    if (def.summary.isEmpty()) return cells;

    const double h = def.summaryHeight;
    r.summary.height = h;
    r.summary.box({0, 0, cells.right(), h});
    double x = 2;
    for (const SummaryItem &item : def.summary) {
        const int col = item.column.isEmpty() ? -1 : columnNamed(def.columns, item.column);
        QRectF rect;
        Qt::Alignment align = Qt::AlignLeft;
        if (col >= 0) {
            rect = cells.cell(col, 0, h);
            align = def.columns[col].cellAlignment();
        } else if (item.kind == SummaryItem::Kind::Text) {
            rect = QRectF(x, 0, textWidth(item.text, r.font), h);
            // No gap after a text, so the sum that follows stands right beside it; x stays put for
            // items placed in a column.
            x = rect.right();
        } else {
            rect = QRectF(x, 0, kValueWidth, h);
            x = rect.right() + kGap;
        }
        Element *e = nullptr;
        switch (item.kind) {
        case SummaryItem::Kind::Text: e = &r.summary.label(item.text, rect); break;
        case SummaryItem::Kind::Label: e = &r.summary.label({}, rect).setName(item.text); break;
        case SummaryItem::Kind::Sum: {
            // The mask comes from the summed field's own column, even when the sum stands in
            // another one.
            const int own = columnNamed(def.columns, item.text);
            e = &r.summary.sum(item.text, rect).setMask(item.mask.value_or(own >= 0 ? def.columns[own].mask : Mask::None));
            break;
        }
        }
        e->setAlignment((align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter).setPadding(col >= 0 ? 0.5 : 0);
    }
    return cells;
}

}  // namespace yoga::printing

/*
 * Builds report definitions and supplies the values they print. The band functions append elements
 * and return them for chained setters, and addTable uses them to lay out matching header and
 * detail cells. Rows are read through DatasetData or Table by column name, and formatValue turns
 * what they return into text. No pages are made here; the definition is plain data for the layout
 * to read.
 */
#include "printing/report.h"

#include "data/dataset.h"
#include "data/money.h"
#include "ui/widgets.h"

namespace yoga::printing {

PageSetup PageSetup::a4(Orientation o) {
    PageSetup p;
    p.orientation = o;
    return p;
}

PageSetup PageSetup::custom(double widthMm, double lengthMm) {
    PageSetup p;
    p.paper = QSizeF(widthMm, lengthMm);
    return p;
}

// Unlike a custom paper, the length given here is only a minimum, because roll lets the page grow.
PageSetup PageSetup::slip(double widthMm, double lengthMm) {
    PageSetup p = custom(widthMm, lengthMm);
    p.roll = true;
    return p;
}

QSizeF PageSetup::pageSize() const { return orientation == Orientation::Landscape ? paper.transposed() : paper; }

// Margins belong to the page as printed and do not turn with the paper: A4 with 10 mm margins
// leaves 190 by 277 upright and 277 by 190 in landscape.
QRectF PageSetup::contentRect() const {
    const QSizeF s = pageSize();
    return QRectF(margins.left(), margins.top(), s.width() - margins.left() - margins.right(),
                  s.height() - margins.top() - margins.bottom());
}

Element &Element::setAlignToBand(Qt::Alignment horizontal) {
    alignToBand = true;
    // Only the horizontal bits are replaced, so a vertical alignment set earlier survives.
    alignment = (alignment & ~Qt::AlignHorizontal_Mask) | (horizontal & Qt::AlignHorizontal_Mask);
    return *this;
}

namespace {
// The reference returned stays valid while more elements are appended, which lets a report window
// keep pointers to its labels.
Element &add(Band &b, Element::Kind kind, const QRectF &rect) {
    Element &e = b.elements.emplace_back();
    e.kind = kind;
    e.rect = rect;
    return e;
}
}  // namespace

Element &Band::label(const QString &text, const QRectF &rect) { return add(*this, Element::Kind::Label, rect).setText(text); }

Element &Band::field(const QString &column, const QRectF &rect) {
    Element &e = add(*this, Element::Kind::Field, rect);
    e.column = column;
    return e;
}

Element &Band::sum(const QString &column, const QRectF &rect) {
    Element &e = add(*this, Element::Kind::Sum, rect);
    e.column = column;
    return e;
}

Element &Band::box(const QRectF &rect) { return add(*this, Element::Kind::Box, rect).setFrame(FrameAll).setStretch(); }

Element &Band::line(const QLineF &l, LineStyle style) {
    // The rectangle is normalized so that a line drawn right to left or upwards still has a
    // positive size; the line itself keeps its direction.
    Element &e = add(*this, Element::Kind::Line, QRectF(l.p1(), l.p2()).normalized());
    e.line = l;
    e.lineStyle = style;
    return e;
}

Element &Band::picture(std::shared_ptr<const Picture> p, const QRectF &rect) {
    Element &e = add(*this, Element::Kind::Picture, rect);
    e.picture = std::move(p);
    return e;
}

Report::Report() : font(ui::songti(9)) {}

// Names are not checked for duplicates: the first match in band order wins, and null means there
// is none.
Element *Report::find(const QString &name) {
    for (Band *b : {&title, &columnHeader, &detail, &summary})
        for (Element &e : b->elements)
            if (e.name == name) return &e;
    return nullptr;
}

// A missing or closed dataset counts as empty. value() uses ds without checking it, so callers
// must stay below this count.
int DatasetData::rowCount() const { return ds && ds->isOpen() ? ds->rowCount() : 0; }

bool DatasetData::isDate(const QString &column) const { return ds && ds->isDateColumn(column); }

QVariant DatasetData::value(int row, const QString &column) const {
    const Row &r = ds->row(row);
    const int c = r.indexOf(column);
    return c < 0 ? QVariant() : r.at(c);
}

QVariant Table::value(int row, const QString &column) const {
    const int c = cols.indexOf(column);
    // A row shorter than the column list reads as Null in its missing cells; the row index itself
    // must be in range.
    return c < 0 ? QVariant() : rows.at(row).value(c);
}

// Null prints as nothing, not as zero. A value that does not fit its mask, such as a text under
// Money or Date, is printed as it stands.
QString formatValue(const QVariant &v, Mask mask, bool dateColumn) {
    if (v.isNull()) return {};
    switch (mask) {
    case Mask::Money:
    case Mask::Yuan: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok) return v.toString();
        return mask == Mask::Yuan ? moneyLabel(d) : moneyText(d);
    }
    case Mask::Date: {
        const QDate d = parseDate(v);
        return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : v.toString();
    }
    case Mask::None: break;
    }
    // A double as plain decimals, never in exponent form (1e+15).
    if (v.typeId() == QMetaType::Double) return plainNumber(v.toDouble());
    return DatasetModel::displayText(v, dateColumn);
}

double columnSum(const ReportData &data, const QString &column) {
    double total = 0;
    for (int i = 0; i < data.rowCount(); ++i) total += data.value(i, column).toDouble();
    return total;
}

// AlignLeft is also the default, so on an amount column it cannot be told from "not set" and turns
// into right; any other alignment is kept.
Qt::Alignment Column::cellAlignment() const {
    return isMoneyColumn(fieldName()) && alignment == Qt::AlignLeft ? Qt::Alignment(Qt::AlignRight) : alignment;
}

Mask columnMask(const QString &column, Mask mask) {
    return mask == Mask::None && isMoneyColumn(column) ? Mask::Money : mask;
}

TableCells addTable(Report &r, const QVector<Column> &columns, double headerHeight, double rowHeight, double x) {
    // Widths are fixed from the page as it is now, so paper, orientation and margins must be set
    // before the table is added.
    double free = r.page.contentRect().width() - x;
    int shares = 0;
    for (const Column &c : columns) c.width > 0 ? free -= c.width : ++shares;
    // On 190 mm, columns of 40, 0 and 0 leave 150, so the last two get 75 each. A share is never
    // below 10 mm, even when the fixed columns leave less.
    const double share = shares ? std::max(10.0, free / shares) : 0;
    TableCells cells;
    for (const Column &column : columns) {
        Column c = column;
        if (c.width <= 0) c.width = share;
        cells.left.append(x);
        cells.width.append(c.width);
        r.columnHeader.label(c.caption, QRectF(x, 0, c.width, headerHeight))
            .setAlignment(Qt::AlignCenter)
            .setFrame(FrameAll)
            .setStretch()
            .setPadding(0.5);
        // The same x and width as the header cell above, so the vertical rules of both bands meet.
        r.detail.field(c.fieldName(), QRectF(x, 0, c.width, rowHeight))
            .setAlignment(c.cellAlignment() | Qt::AlignVCenter)
            .setMask(c.mask)
            .setWordWrap(c.wordWrap)
            .setFrame(FrameAll)
            .setStretch()
            .setPadding(0.5);
        x += c.width;
    }
    // Raises a height that is too small for the cells and leaves a larger one alone.
    r.columnHeader.height = std::max(r.columnHeader.height, headerHeight);
    r.detail.height = std::max(r.detail.height, rowHeight);
    return cells;
}

}  // namespace yoga::printing

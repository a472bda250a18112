#pragma once
// What a banded report is made of: the paper, the bands and their elements,
// and the rows it prints. Plain values; nothing here needs a display.
// All lengths are millimetres; px() converts the screen pixels (1/96 inch)
// some layouts are given in.

#include <QFont>
#include <QLineF>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <deque>
#include <memory>
#include <optional>

class QPainter;

namespace yoga {
class Dataset;
}

namespace yoga::printing {

constexpr double px(double pixels) { return pixels * 25.4 / 96.0; }

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    QSizeF paper{210, 297};  // as the paper lies in portrait: width, length
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{10, 10, 10, 10};  // left, top, right, bottom
    // A roll: everything goes on one page, which grows longer than the paper
    // when its bands need it.
    bool roll = false;

    static PageSetup a4(Orientation o = Orientation::Portrait);
    // A custom paper, such as a bill whose length the opener sets.
    static PageSetup custom(double widthMm, double lengthMm);
    // A slip cut from a roll: at least this long, longer when it must be.
    static PageSetup slip(double widthMm, double lengthMm);
    // A bill's paper grows with its lines: set before each preview.
    void setLength(double lengthMm) { paper.setHeight(lengthMm); }

    QSizeF pageSize() const;  // as printed: swapped in landscape
    QRectF contentRect() const;
    bool operator==(const PageSetup &) const = default;
};

// How a value is written, on every report the same: None as the grids show
// it (a text as it is stored, a date column's date at midnight without its
// time, numbers without fixed decimals: "12.5", an amount column's values
// and sums "0.00"), Money "0.00", Yuan "0.00元", Date "yyyy-mm-dd".
enum class Mask { None, Money, Yuan, Date };

// What a text does that is too long for its fixed width: wrap onto more
// lines (the element grows and what lies below it moves down), shrink its
// font down to a smallest size for one line (and wrap beyond that), or be
// cut at its edges.
enum class Fit { Wrap, Shrink, Clip };

// Something drawn into a rectangle of a page when the page is painted, at
// the resolution of the device (a chart).
class Picture {
public:
    virtual ~Picture() = default;
    virtual void paint(QPainter &p, const QRectF &target) const = 0;
};

enum class LineStyle { Solid, Dash, Dot, DashDot, DashDotDot };

// Which sides of an element's rectangle are ruled.
enum FrameSide { NoFrame = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

// One thing on a band. The band's own kinds: a label (fixed text, or named
// and written by the opener), a data field, a sum over a column, a box, a
// line and a picture. Position relative to the band's top-left corner.
class Element {
public:
    enum class Kind { Label, Field, Sum, Box, Line, Picture };
    Kind kind = Kind::Label;
    QString name;     // "QRLabel2", "QRDBText1" …; may be empty
    QRectF rect;      // width 0: as wide as the text; height 0: one line
    QString text;     // Label
    QString column;   // Field, Sum
    Mask mask = Mask::None;
    std::optional<QFont> font;  // unset: the report's body font
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool alignToBand = false;  // spans the band's width
    Fit fit = Fit::Wrap;       // a text too long for a fixed width
    double minPointSize = 9;   // Fit::Shrink
    bool stretch = false;      // grows with what grows inside it (cell boxes)
    int frame = NoFrame;
    LineStyle lineStyle = LineStyle::Solid;
    double penWidth = 0.2;  // mm
    double padding = 0;     // mm kept free left and right of the text
    QLineF line;            // Line
    std::shared_ptr<const Picture> picture;  // Picture; a height of 0 takes the rest of the page

    Element &setText(const QString &t) { text = t; return *this; }
    Element &setName(const QString &n) { name = n; return *this; }
    Element &setFont(const QFont &f) { font = f; return *this; }
    Element &setAlignment(Qt::Alignment a) { alignment = a; return *this; }
    // Centred (or right-aligned) across the whole band.
    Element &setAlignToBand(Qt::Alignment horizontal);
    Element &setMask(Mask m) { mask = m; return *this; }
    // On: wraps a text too long for its width; off: cuts it at its edges.
    Element &setWordWrap(bool on = true) { fit = on ? Fit::Wrap : Fit::Clip; return *this; }
    // A text that must stay on one line where it can: a smaller font first.
    // A column's cells that shrink (its rows' fields and its sum) share one
    // size, the one its longest text needs.
    Element &setShrinkToFit(double smallestPointSize = 9) {
        fit = Fit::Shrink;
        minPointSize = smallestPointSize;
        return *this;
    }
    Element &setStretch(bool on = true) { stretch = on; return *this; }
    Element &setFrame(int sides) { frame = sides; return *this; }
    Element &setLineStyle(LineStyle s) { lineStyle = s; return *this; }
    Element &setPenWidth(double mm) { penWidth = mm; return *this; }
    Element &setPadding(double mm) { padding = mm; return *this; }
};

class Band {
public:
    double height = 0;  // design height; a band without height nor elements is absent
    std::deque<Element> elements;  // a deque keeps references to them valid

    bool present() const { return height > 0 || !elements.empty(); }
    Element &label(const QString &text, const QRectF &rect);
    Element &field(const QString &column, const QRectF &rect);
    Element &sum(const QString &column, const QRectF &rect);
    Element &box(const QRectF &rect);  // ruled on all sides, grows with the band
    Element &line(const QLineF &line, LineStyle style = LineStyle::Solid);
    Element &picture(std::shared_ptr<const Picture> picture, const QRectF &rect);
};

enum class BandKind { Title, ColumnHeader, Detail, Summary };

struct Report {
    QString caption;
    PageSetup page;
    QFont font;  // body font: 宋体 9 pt unless the report says otherwise
    Band title;         // top of the first page
    Band columnHeader;  // top of every page
    Band detail;        // once per row
    Band summary;       // after the last row

    Report();
    Element *find(const QString &name);  // an element by its name
};

// The rows a report prints: a dataset of the data module, or a table in memory.
class ReportData {
public:
    virtual ~ReportData() = default;
    virtual int rowCount() const = 0;
    // A column the rows do not have reads as Null, so its field prints empty.
    virtual QVariant value(int row, const QString &column) const = 0;
    // A date column: its values print as dates (DatasetModel::displayText).
    virtual bool isDate(const QString &column) const {
        Q_UNUSED(column);
        return false;
    }
};

class DatasetData : public ReportData {
public:
    explicit DatasetData(const Dataset *ds) : ds(ds) {}
    int rowCount() const override;
    QVariant value(int row, const QString &column) const override;
    bool isDate(const QString &column) const override;

private:
    const Dataset *ds;
};

class Table : public ReportData {
public:
    explicit Table(QStringList columns = {}, QStringList dateColumns = {})
        : cols(std::move(columns)), dates(std::move(dateColumns)) {}
    void append(const QVector<QVariant> &row) { rows.append(row); }
    int rowCount() const override { return rows.size(); }
    QVariant value(int row, const QString &column) const override;
    bool isDate(const QString &column) const override { return dates.contains(column); }

private:
    QStringList cols, dates;
    QVector<QVector<QVariant>> rows;
};

// The text of a value under a mask: the one way reports write values, for
// fields, sums and the labels openers fill alike. dateColumn: the value was
// read from a date column, which Mask::None shows as the grids do.
QString formatValue(const QVariant &v, Mask mask, bool dateColumn = false);
// The sum of a column over all rows; Null and text that is no number count 0.
double columnSum(const ReportData &data, const QString &column);
// The mask a field or sum of a column writes with: an amount column
// (isMoneyColumn) without a mask of its own reads "0.00", as in the grids.
Mask columnMask(const QString &column, Mask mask);

// The usual list layout: one ruled cell per column in the column header
// (caption centred) and the same cells in the detail band (the field).
struct Column {
    QString caption;
    QString field;  // empty: the caption
    double width;   // mm (px() for pixel widths); 0: a share of the width no column takes
    Mask mask = Mask::None;
    Qt::Alignment alignment = Qt::AlignLeft;  // an amount column's: at the right, as in the grids
    bool wordWrap = true;  // off: a long value is cut at its cell

    QString fieldName() const { return field.isEmpty() ? caption : field; }
    Qt::Alignment cellAlignment() const;
};
struct TableCells {
    QVector<double> left, width;  // mm from the band's left edge
    double right() const { return left.isEmpty() ? 0 : left.last() + width.last(); }
    QRectF cell(int i, double top, double height) const { return {left.at(i), top, width.at(i), height}; }
};
// Columns without a width share what the others leave of the report's width.
TableCells addTable(Report &r, const QVector<Column> &columns, double headerHeight = 6, double rowHeight = 6,
                    double x = 0);

}  // namespace yoga::printing

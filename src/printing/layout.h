#pragma once
// A report laid out: pages of positioned text, lines and boxes, in
// millimetres from the paper's top-left corner. Made without a display;
// text is measured at printer resolution.

#include "printing/report.h"

#include <memory>
#include <variant>
#include <vector>

namespace yoga::printing {

struct TextItem {
    QRectF rect;        // where the lines go (padding already taken off)
    QStringList lines;  // broken as laid out, so every device shows the same lines
    QFont font;
    Qt::Alignment alignment;
    double lineHeight;  // mm
    bool clip;          // a fixed-width text is cut at its rectangle
};

struct LineItem {
    QLineF line;
    double width;  // mm
    LineStyle style;
};

struct BoxItem {
    QRectF rect;
    double width;  // mm
    int sides;     // FrameSide flags
};

struct PictureItem {
    QRectF rect;
    std::shared_ptr<const Picture> picture;
};

using PageItem = std::variant<TextItem, LineItem, BoxItem, PictureItem>;

struct PlacedBand {
    BandKind kind;
    int row;  // the data row of a detail band, else -1
    QRectF rect;
};

struct Page {
    std::vector<PlacedBand> bands;
    std::vector<PageItem> items;
    int rows() const;  // detail bands on the page
    QStringList texts() const;  // every text item's lines joined, in order (tests, checks)
};

struct Document {
    QString title;
    PageSetup setup;
    std::vector<Page> pages;
    QSizeF pageSize() const { return setup.pageSize(); }
    int pageCount() const { return int(pages.size()); }
};

// The title on the first page, the column header on every page, one detail
// band per row, the summary after the last row, on a new page when it does
// not fit. An empty data set still gives one page with title, header and
// summary. Within a band, a text that wraps onto more lines than its
// height holds grows, the elements below it move down by as much, the boxes
// around it grow with it, and so does the band.
Document layoutReport(const Report &report, const ReportData &data);

// The same, a page at a time, so that a preview shows page 1 while the rest
// is still to come. Keeps its own copy of the report and shares the rows.
class Pagination {
public:
    Pagination(Report report, std::shared_ptr<const ReportData> data);
    ~Pagination();
    Pagination(Pagination &&) noexcept;
    Pagination &operator=(Pagination &&) noexcept;

    bool done() const;
    // Lays out bands until one more page is complete, or the report ends.
    void nextPage();
    void finish();
    // The pages complete so far; all of them once done.
    const Document &document() const;
    Document take();

private:
    struct State;
    std::unique_ptr<State> s;
};

// Lines of text as they fit in a width (mm) in a font, broken like Qt breaks
// text (between words, and between any two Chinese characters).
QStringList wrapText(const QString &text, const QFont &font, double widthMm);
double textWidth(const QString &text, const QFont &font);  // mm, one line
double lineHeight(const QFont &font);                      // mm

}  // namespace yoga::printing

#include "printing/layout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

#include <algorithm>
#include <map>

namespace yoga::printing {

namespace {
// Text is measured as a printer of 1200 dpi sets it, so that the breaks
// chosen here hold on paper; screens show the same lines.
const QImage &measuringDevice() {
    // Built on the first call and kept. One pixel is enough, as only the resolution is read: 1200
    // dpi is about 47,244 dots per metre.
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(qRound(1200 / 0.0254));
        i.setDotsPerMeterY(qRound(1200 / 0.0254));
        return i;
    }();
    return img;
}

// About 47.24 dots. Font metrics come in dots and are divided by this; a wrapping width in
// millimetres is multiplied by it.
double dotsPerMm() { return measuringDevice().logicalDpiX() / 25.4; }

// For wrapText(): a line broken at a space still holds that space at its end. Spaces at the front
// stay.
QString trimEnd(QString s) {
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

// A band measured for one row: its height and its items, relative to the band.
struct Measured {
    double height = 0;
    std::vector<PageItem> items;
};

// One element on its way through measure(): the first pass fills rect, font, lines, lh and growth,
// the second shift, the third extra. rect keeps the place before any shift, so comparing two
// elements does not depend on which has moved already. e points into the band, which must outlive
// this.
struct Resolved {
    const Element *e;
    QRectF rect;  // as designed, its width and height resolved
    QFont font;
    QStringList lines;
    double lh = 0;
    double growth = 0;  // height needed beyond the rectangle's
    double shift = 0;   // moved down by what grew above it
    double extra = 0;   // height added: its growth, or what it holds (stretch)
};

QString elementText(const Element &e, const ReportData &data, int row) {
    switch (e.kind) {
    case Element::Kind::Label: return e.text;
    case Element::Kind::Field:
        if (row < 0) row = data.rowCount() > 0 ? 0 : -1;  // outside the detail: the first row
        return row < 0 ? QString()
                       : formatValue(data.value(row, e.column), columnMask(e.column, e.mask), data.isDate(e.column));
    case Element::Kind::Sum: return formatValue(columnSum(data, e.column), columnMask(e.column, e.mask));
    case Element::Kind::Box:
    case Element::Kind::Line:
    case Element::Kind::Picture: break;
    }
    return {};
}

bool isText(const Element &e) {
    return e.kind == Element::Kind::Label || e.kind == Element::Kind::Field || e.kind == Element::Kind::Sum;
}

// Asks the designed element, not the resolved rectangle, because measure() gives a text without a
// width that of its longest line. Such a text is never wrapped, shrunk or clipped.
bool fixedWidth(const Element &e) { return e.alignToBand || e.rect.width() > 0; }

bool fitsIn(const QString &line, const QFont &f, double room) { return textWidth(line, f) <= room + 1e-6; }

// The largest size, from the font's own down to the smallest in half
// points, at which every line of the text fits the room.
double fittingSize(const QStringList &paras, QFont f, double room, double smallest) {
    double size = f.pointSizeF();
    const auto allFit = [&] {
        return std::all_of(paras.begin(), paras.end(), [&](const QString &l) { return fitsIn(l, f, room); });
    };
    while (!allFit() && size - 0.5 >= smallest - 1e-6) {
        size -= 0.5;
        f.setPointSizeF(size);
    }
    return size;
}

// The lines of a text in its element: as they stand when they fit; else
// wrapped, after a smaller font where the element shrinks first.
void setLines(Resolved &r, const QString &text) {
    const Element &e = *r.e;
    if (text.isEmpty()) return;
    const QStringList paras = text.split('\n');
    if (!fixedWidth(e) || e.fit == Fit::Clip) {
        r.lines = paras;
        return;
    }
    const double room = r.rect.width() - 2 * e.padding;
    if (e.fit == Fit::Shrink && r.font.pointSizeF() > 0) {
        r.font.setPointSizeF(fittingSize(paras, r.font, room, e.minPointSize));
        r.lh = lineHeight(r.font);
    }
    const auto fits = [&](const QString &line, const QFont &f) { return fitsIn(line, f, room); };
    for (const QString &para : paras) r.lines += fits(para, r.font) ? QStringList{para} : wrapText(para, r.font, room);
    // One line never grows its element: it is centred in the height it was given.
    if (r.lines.size() > 1) r.growth = std::max(0.0, r.lines.size() * r.lh - r.rect.height());
}

// Millimetres. Edges that touch on paper are sums of doubles and may differ in the last digits;
// they must still count as touching.
constexpr double eps = 1e-6;

// room: the height left on the page below the band's top (a picture
// without a height takes it).
Measured measure(const Report &report, const Band &band, const ReportData &data, int row, double bandWidth,
                 double room) {
    std::vector<Resolved> parts;
    // The designed height is the least a band gets; an element reaching below it makes it taller.
    double bottom = band.height;
    for (const Element &e : band.elements) {
        Resolved r{&e, e.rect, e.font.value_or(report.font), {}};
        if (isText(e)) {
            const QString text = elementText(e, data, row);
            r.lh = lineHeight(r.font);
            if (e.alignToBand) r.rect = QRectF(0, r.rect.top(), bandWidth, r.rect.height());
            if (r.rect.width() <= 0) {
                double w = 0;
                for (const QString &l : text.split('\n')) w = std::max(w, textWidth(l, r.font));
                r.rect.setWidth(w + 2 * e.padding);
            }
            if (r.rect.height() <= 0) r.rect.setHeight(r.lh);
            setLines(r, text);
        } else if (e.kind == Element::Kind::Picture) {
            if (r.rect.width() <= 0) r.rect.setWidth(std::max(0.0, bandWidth - r.rect.left()));
            // With 200 mm left on the page and a top of 10, the picture gets 190.
            if (r.rect.height() <= 0) r.rect.setHeight(std::max(0.0, room - r.rect.top()));
        }
        // A line does not count, so one at or below the band's bottom leaves the height alone.
        if (e.kind != Element::Kind::Line) bottom = std::max(bottom, r.rect.bottom());
        parts.push_back(std::move(r));
    }

    // What lies wholly below a grown element moves down by its growth, and
    // by what moved the grown element itself.
    std::vector<size_t> order(parts.size());
    // Sorted from the top down, so that an element's shift is final before anything below it reads
    // it. Only the indices are sorted: parts stays in design order, in which the items are put
    // out.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const QRectF &ra = parts[a].rect, &rb = parts[b].rect;
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.bottom() < rb.bottom();
    });
    double push = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        Resolved &r = parts[order[k]];
        // The largest push counts, not the sum: two texts side by side that grow by 7 and 4 mm
        // move what lies under both by 7. Down a column the growths do add up, through
        // above.shift.
        for (size_t j = 0; j < k; ++j) {
            const Resolved &above = parts[order[j]];
            if (above.rect.bottom() <= r.rect.top() + eps) r.shift = std::max(r.shift, above.shift + above.growth);
        }
        push = std::max(push, r.shift + r.growth);
    }
    // A stretching element's bottom follows what grew or moved inside it.
    for (size_t i = 0; i < parts.size(); ++i) {
        // The test takes in elements above this one too. They add nothing, since this one's shift
        // is already at least their shift and growth together.
        Resolved &r = parts[i];
        double end = r.shift + r.growth;
        if (r.e->stretch)
            for (size_t j = 0; j < parts.size(); ++j)
                if (j != i && parts[j].rect.bottom() <= r.rect.bottom() + eps)
                    end = std::max(end, parts[j].shift + parts[j].growth);
        // The shift moves the top edge, so only the rest goes into the height: a stretching box of
        // 10 mm around a text that grows by 7 becomes 17 mm high.
        r.extra = end - r.shift;
    }

    Measured m;
    m.height = bottom + push;
    for (const Resolved &r : parts) {
        const Element &e = *r.e;
        QRectF rect = r.rect.translated(0, r.shift);
        rect.setHeight(rect.height() + r.extra);
        switch (e.kind) {
        case Element::Kind::Line:
            m.items.emplace_back(std::in_place_type<LineItem>,
                                 LineItem{e.line.translated(0, r.shift), e.penWidth, e.lineStyle});
            continue;
        case Element::Kind::Picture:
            if (e.picture) m.items.emplace_back(std::in_place_type<PictureItem>, PictureItem{rect, e.picture});
            break;
        default: break;
        }
        if (e.frame != NoFrame) m.items.emplace_back(std::in_place_type<BoxItem>, BoxItem{rect, e.penWidth, e.frame});
        if (!isText(e) || r.lines.isEmpty()) continue;
        m.items.emplace_back(std::in_place_type<TextItem>,
                             TextItem{rect.adjusted(e.padding, 0, -e.padding, 0), r.lines, r.font, e.alignment, r.lh,
                                      fixedWidth(e) && e.fit == Fit::Clip});
    }
    return m;
}

// A LineItem holds a line, the other kinds a rect; a new kind without a rect needs a branch of its
// own.
void translate(PageItem &item, const QPointF &by) {
    std::visit(
        [&](auto &i) {
            if constexpr (std::is_same_v<std::decay_t<decltype(i)>, LineItem>)
                i.line.translate(by);
            else
                i.rect.translate(by);
        },
        item);
}
}  // namespace

int Page::rows() const {
    int n = 0;
    for (const PlacedBand &b : bands) n += b.kind == BandKind::Detail;
    return n;
}

QStringList Page::texts() const {
    QStringList out;
    for (const PageItem &i : items)
        if (const auto *t = std::get_if<TextItem>(&i)) out << t->lines.join(QString());
    return out;
}

double textWidth(const QString &text, const QFont &font) {
    return QFontMetricsF(font, &measuringDevice()).horizontalAdvance(text) / dotsPerMm();
}

double lineHeight(const QFont &font) { return QFontMetricsF(font, &measuringDevice()).height() / dotsPerMm(); }

QStringList wrapText(const QString &text, const QFont &font, double widthMm) {
    QStringList out;
    // The layout measures in the dots of the device it is given, so the width is in dots as well:
    // 50 mm is about 2362.
    const double width = std::max(0.0, widthMm) * dotsPerMm();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &para : text.split('\n')) {
        // Keeps a blank line as an empty entry, so that it still takes up its height.
        if (para.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout tl(para, font, const_cast<QImage *>(&measuringDevice()));
        tl.setTextOption(option);
        tl.beginLayout();
        // setLineWidth() decides how much text a line takes, so textStart() and textLength() are
        // read only after it.
        for (QTextLine l = tl.createLine(); l.isValid(); l = tl.createLine()) {
            l.setLineWidth(width);
            out << trimEnd(para.mid(l.textStart(), l.textLength()));
        }
        tl.endLayout();
    }
    return out;
}

struct Pagination::State {
    Report def;
    std::shared_ptr<const ReportData> data;
    Document doc;
    Page page;  // the page being filled
    bool started = false, summaryPlaced = false, finished = false;
    int row = 0;
    double y = 0;
    QRectF content;
    bool header = false;
    // Where bands begin on a page that has only its column header; flow() compares y with it to
    // tell whether anything else stands there.
    double freshTop = 0;

    Measured measureBand(const Band &b, int r) const {
        return measure(def, b, *data, r, content.width(), content.bottom() - y);
    }

    void place(Measured m, BandKind kind, int r) {
        const QPointF origin(content.left(), y);
        for (PageItem &i : m.items) {
            translate(i, origin);
            page.items.push_back(std::move(i));
        }
        page.bands.push_back({kind, r, QRectF(origin, QSizeF(content.width(), m.height))});
        y += m.height;
    }

    void openPage() {
        const bool first = !started;
        started = true;
        page = Page{};
        y = content.top();
        if (first && def.title.present()) place(measureBand(def.title, -1), BandKind::Title, -1);
        if (header) place(measureBand(def.columnHeader, -1), BandKind::ColumnHeader, -1);
    }

    void closePage() {
        // y stays where it was, which end() relies on for a roll.
        doc.pages.push_back(std::move(page));
        page = Page{};
    }

    // A band that does not fit even on a fresh page is printed where it
    // stands rather than break forever; a roll never breaks.
    void flow(const Band &b, BandKind kind, int r) {
        Measured m = measureBand(b, r);
        // A title counts as something standing on the page, so a first row that does not fit under
        // it goes to page 2. The tolerance keeps a band that fits exactly.
        if (!def.page.roll && y + m.height > content.bottom() + eps && y > freshTop + eps) {
            closePage();
            openPage();
            // Measured again because y has changed, and with it the room that a picture without a
            // height takes.
            m = measureBand(b, r);
        }
        place(std::move(m), kind, r);
    }

    // The cells of a column that shrink, its rows' and its sum's, take one
    // size: the one its longest text needs, so that no amount prints smaller
    // than the one above it.
    void shareColumnSizes() {
        std::map<QString, double> sizes;
        std::vector<Element *> cells;
        for (Band *band : {&def.detail, &def.summary})
            for (Element &e : band->elements) {
                const bool cell = e.kind == Element::Kind::Field || e.kind == Element::Kind::Sum;
                const QFont font = e.font.value_or(def.font);
                if (!cell || e.fit != Fit::Shrink || !fixedWidth(e) || font.pointSizeF() <= 0) continue;
                const double room = (e.alignToBand ? content.width() : e.rect.width()) - 2 * e.padding;
                const int rows = e.kind == Element::Kind::Sum ? 1 : data->rowCount();
                double size = font.pointSizeF();
                for (int r = 0; r < rows && size > e.minPointSize + 1e-6; ++r)
                    size = std::min(size, fittingSize(elementText(e, *data, e.kind == Element::Kind::Sum ? -1 : r)
                                                          .split('\n'),
                                                      font, room, e.minPointSize));
                const auto [at, first] = sizes.emplace(e.column, size);
                if (!first) at->second = std::min(at->second, size);
                cells.push_back(&e);
            }
        for (Element *e : cells) {
            QFont f = e->font.value_or(def.font);
            // A line of its own height stays where its font would put it: the smaller text centred in it.
            if (e->rect.height() <= 0) e->rect.setHeight(lineHeight(f));
            f.setPointSizeF(sizes.at(e->column));
            e->font = f;
        }
    }

    void start() {
        doc.title = def.caption;
        doc.setup = def.page;
        content = def.page.contentRect();
        shareColumnSizes();
        header = def.columnHeader.present();
        y = content.top();
        freshTop = content.top() + (header ? measureBand(def.columnHeader, -1).height : 0);
        openPage();
    }

    void end() {
        finished = true;
        // Closes the last page whatever it holds, so a report without rows still has one.
        closePage();
        if (!def.page.roll) return;
        // A roll is a single page made long enough: with y at 180 mm and a bottom margin of 5 it
        // needs 185. Paper that is longer already stays so.
        const double needed = y + def.page.margins.bottom();
        QSizeF &paper = doc.setup.paper;
        if (def.page.orientation == Orientation::Portrait)
            paper.setHeight(std::max(paper.height(), needed));
        else
            paper.setWidth(std::max(paper.width(), needed));
    }

    // Places the next band.
    void step() {
        // The first call only opens page 1. With two rows there follow two steps for them, one for
        // the summary and one for the end: five in all.
        if (!started) return start();
        if (def.detail.present() && row < data->rowCount()) {
            flow(def.detail, BandKind::Detail, row);
            ++row;
            return;
        }
        if (!summaryPlaced) {
            // Set even when there is no summary, so that the next step ends the report.
            summaryPlaced = true;
            if (def.summary.present()) flow(def.summary, BandKind::Summary, -1);
            return;
        }
        end();
    }
};

Pagination::Pagination(Report report, std::shared_ptr<const ReportData> data) : s(std::make_unique<State>()) {
    s->def = std::move(report);
    s->data = std::move(data);
}

// Defined here because State is incomplete in the header.
Pagination::~Pagination() = default;
Pagination::Pagination(Pagination &&) noexcept = default;
Pagination &Pagination::operator=(Pagination &&) noexcept = default;

bool Pagination::done() const { return s->finished; }

void Pagination::nextPage() {
    // A page is complete only when a band has broken away from it or the report has ended; in the
    // first case that band already stands on the page being filled.
    const int target = s->doc.pageCount() + 1;
    while (!s->finished && s->doc.pageCount() < target) s->step();
}

void Pagination::finish() {
    while (!s->finished) s->step();
}

const Document &Pagination::document() const { return s->doc; }

// Moves the pages out, so it is a last call: document() has nothing dependable to show afterwards.
Document Pagination::take() { return std::move(s->doc); }

// The shared pointer made here owns nothing, so data has to live only until the return, when p is
// gone too.
Document layoutReport(const Report &report, const ReportData &data) {
    // The rows are the caller's, for the length of this call.
    Pagination p(report, std::shared_ptr<const ReportData>(std::shared_ptr<void>(), &data));
    p.finish();
    return p.take();
}

}  // namespace yoga::printing

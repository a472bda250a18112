#include "printing/layout.h"

#include "data/money.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace yoga::printing {

namespace {
// Text is measured as a printer of 1200 dpi sets it, so that the breaks
// chosen here hold on paper; screens show the same lines.
const QImage &measuringDevice() {
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(qRound(1200 / 0.0254));
        i.setDotsPerMeterY(qRound(1200 / 0.0254));
        return i;
    }();
    return img;
}

double dotsPerMm() { return measuringDevice().logicalDpiX() / 25.4; }

QString trimEnd(QString s) {
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

// A band measured for one row: its height and its items, relative to the band.
struct Measured {
    double height = 0;
    std::vector<PageItem> items;
};

struct Resolved {
    const Element *e;
    QRectF rect;
    QFont font;
    QStringList lines;
    double lh = 0;
};

QString elementText(const Element &e, const ReportData &data, int row) {
    switch (e.kind) {
    case Element::Kind::Label: return e.text;
    case Element::Kind::Field:
        if (row < 0) row = data.rowCount() > 0 ? 0 : -1;  // outside the detail: the first row
        return row < 0 ? QString() : formatValue(data.value(row, e.column), e.mask);
    case Element::Kind::Sum: {
        const double s = columnSum(data, e.column);
        return e.mask == Mask::None ? plainNumber(s) : formatValue(s, e.mask);
    }
    case Element::Kind::Box:
    case Element::Kind::Line: break;
    }
    return {};
}

bool isText(const Element &e) {
    return e.kind == Element::Kind::Label || e.kind == Element::Kind::Field || e.kind == Element::Kind::Sum;
}

Measured measure(const Report &report, const Band &band, const ReportData &data, int row, double bandWidth) {
    std::vector<Resolved> parts;
    double height = band.height, growth = 0;
    for (const Element &e : band.elements) {
        Resolved r{&e, e.rect, e.font.value_or(report.font), {}, 0};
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
            r.lines = e.wordWrap ? wrapText(text, r.font, r.rect.width() - 2 * e.padding) : text.split('\n');
            if (text.isEmpty()) r.lines.clear();
            if (e.wordWrap) growth = std::max(growth, r.lines.size() * r.lh - r.rect.height());
        }
        if (e.kind != Element::Kind::Line) height = std::max(height, r.rect.bottom());
        parts.push_back(r);
    }
    Measured m;
    m.height = height + growth;
    for (Resolved &r : parts) {
        const Element &e = *r.e;
        if (e.stretch) r.rect.setHeight(r.rect.height() + growth);
        if (e.wordWrap) r.rect.setHeight(std::max(r.rect.height(), r.lines.size() * r.lh));
        if (e.kind == Element::Kind::Line) {
            m.items.emplace_back(std::in_place_type<LineItem>, LineItem{e.line, e.penWidth, e.lineStyle});
            continue;
        }
        if (e.frame != NoFrame) m.items.emplace_back(std::in_place_type<BoxItem>, BoxItem{r.rect, e.penWidth, e.frame});
        if (!isText(e) || r.lines.isEmpty()) continue;
        const bool fixedWidth = e.alignToBand || e.rect.width() > 0;
        m.items.emplace_back(std::in_place_type<TextItem>, TextItem{r.rect.adjusted(e.padding, 0, -e.padding, 0), r.lines, r.font, e.alignment, r.lh,
                                   fixedWidth && !e.wordWrap});
    }
    return m;
}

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
    const double width = std::max(0.0, widthMm) * dotsPerMm();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &para : text.split('\n')) {
        if (para.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout tl(para, font, const_cast<QImage *>(&measuringDevice()));
        tl.setTextOption(option);
        tl.beginLayout();
        for (QTextLine l = tl.createLine(); l.isValid(); l = tl.createLine()) {
            l.setLineWidth(width);
            out << trimEnd(para.mid(l.textStart(), l.textLength()));
        }
        tl.endLayout();
    }
    return out;
}

Document layoutReport(const Report &report, const ReportData &data) {
    Document doc;
    doc.title = report.caption;
    doc.setup = report.page;
    const QRectF content = report.page.contentRect();
    const double width = content.width();
    constexpr double eps = 1e-6;

    double y = 0;
    auto place = [&](Measured m, BandKind kind, int row) {
        Page &page = doc.pages.back();
        const QPointF origin(content.left(), y);
        for (PageItem &i : m.items) {
            translate(i, origin);
            page.items.push_back(std::move(i));
        }
        page.bands.push_back({kind, row, QRectF(origin, QSizeF(width, m.height))});
        y += m.height;
    };
    const bool header = report.columnHeader.present();
    auto newPage = [&] {
        const bool first = doc.pages.empty();
        doc.pages.emplace_back();
        y = content.top();
        if (first && report.title.present()) place(measure(report, report.title, data, -1, width), BandKind::Title, -1);
        if (header) place(measure(report, report.columnHeader, data, -1, width), BandKind::ColumnHeader, -1);
    };
    // What a continuation page offers below its header: a band that does not
    // fit even there is printed where it stands rather than break forever.
    const double freshTop =
        content.top() + (header ? measure(report, report.columnHeader, data, -1, width).height : 0);
    auto flow = [&](Measured m, BandKind kind, int row) {
        if (y + m.height > content.bottom() + eps && y > freshTop + eps) newPage();
        place(std::move(m), kind, row);
    };

    newPage();
    if (report.detail.present())
        for (int r = 0; r < data.rowCount(); ++r) flow(measure(report, report.detail, data, r, width), BandKind::Detail, r);
    if (report.summary.present()) flow(measure(report, report.summary, data, -1, width), BandKind::Summary, -1);
    return doc;
}

}  // namespace yoga::printing

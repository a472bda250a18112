/*
 * Paints laid-out pages, measured in millimetres, onto an image, a PDF file or a printer. The
 * three outputs all go through paintPage, which takes its scale from the device it paints on, so
 * each output sets its resolution and paper before painting starts. Nothing is laid out here: line
 * breaks, fonts and positions arrive fixed in the page items. Failures come back to the caller as
 * an error text for a PDF and as false for a printer.
 */
#include "printing/render.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace yoga::printing {

namespace {
// Device units per millimetre, kept apart for x and y because a device may differ in the two: 600
// dpi gives 600 / 25.4 = 23.6.
struct Scale {
    double x, y;
    QPointF pt(const QPointF &p) const { return {p.x() * x, p.y() * y}; }
    QRectF rect(const QRectF &r) const { return {r.x() * x, r.y() * y, r.width() * x, r.height() * y}; }
};

// At least one device unit wide, so thin rules stay visible on coarse devices: 0.2 mm at 96 dpi is
// 0.76 and becomes 1, at 600 dpi it is 4.7 and stays.
QPen pen(double widthMm, double scale, Qt::PenStyle style = Qt::SolidLine) {
    QPen p(Qt::black, std::max(1.0, widthMm * scale), style, Qt::SquareCap, Qt::MiterJoin);
    return p;
}

Qt::PenStyle penStyle(LineStyle s) {
    switch (s) {
    case LineStyle::Dash: return Qt::DashLine;
    case LineStyle::Dot: return Qt::DotLine;
    case LineStyle::DashDot: return Qt::DashDotLine;
    case LineStyle::DashDotDot: return Qt::DashDotDotLine;
    case LineStyle::Solid: break;
    }
    return Qt::SolidLine;
}

void paintText(QPainter &p, const Scale &s, const TextItem &t) {
    p.setFont(t.font);
    p.setPen(Qt::black);
    if (t.clip) {
        p.save();
        // The 0.2 mm of slack on each side keeps glyph edges that touch the rectangle from being
        // shaved.
        p.setClipRect(s.rect(t.rect.adjusted(-0.2, -0.2, 0.2, 0.2)));
    }
    // The lines are placed as one block: two lines of 4 mm, centred in a 10 mm rectangle, start 1
    // mm below its top. Top alignment needs no shift.
    const double block = t.lines.size() * t.lineHeight;
    double top = t.rect.top();
    if (t.alignment & Qt::AlignVCenter) top += (t.rect.height() - block) / 2;
    else if (t.alignment & Qt::AlignBottom) top += t.rect.height() - block;
    // Only the horizontal part of the alignment is passed on; the vertical part has already moved
    // the block, and each line is centred within its own line height.
    const int flags = int(t.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine;
    for (int i = 0; i < t.lines.size(); ++i) {
        const QRectF line(t.rect.left(), top + i * t.lineHeight, t.rect.width(), t.lineHeight);
        p.drawText(s.rect(line), flags, t.lines.at(i));
    }
    if (t.clip) p.restore();
}

void paintBox(QPainter &p, const Scale &s, const BoxItem &b) {
    p.setPen(pen(b.width, s.x));
    p.setBrush(Qt::NoBrush);
    const QRectF r = s.rect(b.rect);
    if (b.sides == FrameAll) {
        p.drawRect(r);
        return;
    }
    if (b.sides & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
    if (b.sides & FrameTop) p.drawLine(r.topLeft(), r.topRight());
    if (b.sides & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
    if (b.sides & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}
}  // namespace

void paintPage(QPainter &p, const Page &page) {
    const Scale s{p.device()->logicalDpiX() / 25.4, p.device()->logicalDpiY() / 25.4};
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Items are painted in their stored order, so a later one covers an earlier one where they
    // overlap.
    for (const PageItem &item : page.items) {
        if (const auto *t = std::get_if<TextItem>(&item)) {
            paintText(p, s, *t);
        } else if (const auto *b = std::get_if<BoxItem>(&item)) {
            paintBox(p, s, *b);
        } else if (const auto *l = std::get_if<LineItem>(&item)) {
            p.setPen(pen(l->width, s.x, penStyle(l->style)));
            p.drawLine(s.pt(l->line.p1()), s.pt(l->line.p2()));
        } else if (const auto *pic = std::get_if<PictureItem>(&item)) {
            // A picture's own code may change pen, brush or transform; the items after it must not
            // inherit that.
            p.save();
            pic->picture->paint(p, s.rect(pic->rect));
            p.restore();
        }
    }
    p.restore();
}

QImage renderPage(const Document &doc, int index, double dpi) {
    // Images store dots per metre: 96 dpi becomes 3780, and A4 then measures 794 by 1123 pixels.
    // The size is worked out from this rounded value, the same one paintPage reads back as the
    // image's resolution.
    const int dpm = std::max(1, qRound(dpi / 0.0254));
    const QSizeF mm = doc.pageSize();
    const QSize size(std::max(1, qRound(mm.width() * dpm / 1000.0)), std::max(1, qRound(mm.height() * dpm / 1000.0)));
    QImage img(size, QImage::Format_RGB32);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    // An index outside the document yields a blank sheet instead of an error.
    if (index >= 0 && index < doc.pageCount()) {
        QPainter p(&img);
        paintPage(p, doc.pages[size_t(index)]);
    }
    return img;
}

QPageLayout pageLayout(const PageSetup &setup) {
    // ExactMatch keeps the given size; otherwise a paper close to a standard one could be replaced
    // by it.
    return QPageLayout(QPageSize(setup.paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       setup.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString writePdf(const Document &doc, const QString &path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    {
        // The inner block destroys the writer and painter before commit, so nothing still writes
        // to the file then. Leaving before commit discards the temporary file and keeps an
        // existing one at that path.
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(doc.title);
        writer.setPageLayout(pageLayout(doc.setup));
        QPainter p;
        if (!p.begin(&writer)) return QStringLiteral("无法写入文件：") + path;
        for (int i = 0; i < doc.pageCount(); ++i) {
            // Starting the painter already opens the first page, so a new one is asked for only
            // from the second on.
            if (i > 0) writer.newPage();
            paintPage(p, doc.pages[size_t(i)]);
        }
        p.end();
    }
    if (!file.commit()) return file.errorString();
    return {};
}

bool printDocument(const Document &doc, QPrinter &printer) {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(doc.setup));  // a printer that lacks the paper keeps its own
    printer.setDocName(doc.title);
    int from = 1, to = doc.pageCount();
    // Page numbers count from 1 and are cut to the document: 2 to 9 of a 5-page document prints 2
    // to 5. A last page of 0 means up to the end.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(from, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    QPainter p;
    if (!p.begin(&printer)) return false;
    for (int i = from; i <= to; ++i) {
        if (i > from && !printer.newPage()) {
            p.end();
            return false;
        }
        paintPage(p, doc.pages[size_t(i - 1)]);
    }
    // Ending the painter finishes the job, so the printer's state is asked for only afterwards.
    return p.end() && printer.printerState() != QPrinter::Error;
}

}  // namespace yoga::printing

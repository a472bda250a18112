/*
 * Shows a report on screen page by page while the rest of it is still being laid out, and sends
 * the finished pages to the printer. The window owns the Pagination and lends its growing Document
 * to the page view by pointer, so the view must be given the new one whenever the Pagination is
 * replaced. Zoom and page changes in the view end in one refresh, which repaints only when what it
 * would show differs. Handlers that need a page not yet there lay it out first; setup and printing
 * lay out the whole report before they go on.
 */
#include "printing/paskpreview.h"

#include "printing/quickrep.h"
#include "printing/render.h"
#include "ui/widgets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace yoga {

namespace printing {

namespace {
constexpr int kGap = 10;  // green ground around the page, pixels
}

PageView::PageView(QWidget *parent, const QString &name) : QScrollArea(parent), sheet(new QLabel) {
    setObjectName(name);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 0));
    pal.setColor(QPalette::Dark, QColor(0, 128, 0));
    setPalette(pal);
    setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    sheet->setAlignment(Qt::AlignCenter);
    sheet->setMargin(kGap);
    setWidget(sheet);
    // The label grows to fill the viewport, so a small page sits in its middle; a large one is
    // held at its size by the minimum that refresh sets, and is scrolled.
    setWidgetResizable(true);
}

// Borrows the document, which must live until another is set. The generation goes up even for the
// same address, since a new document can land where the old one stood and refresh would take it
// for the one already painted. With only page 1 laid out, a view on page 5 comes back to 1:
// clamp(5, 1, 1).
void PageView::setDocument(const Document *d) {
    doc = d;
    ++generation;
    page = pageCount() == 0 ? 0 : std::clamp(page, 1, pageCount());
    applyFit();
    refresh();
}

int PageView::pageCount() const { return doc ? doc->pageCount() : 0; }

// Compares after clamping, so asking for page 0 while on page 1 changes nothing and leaves the
// scroll position alone.
void PageView::setPageNumber(int n) {
    if (pageCount() == 0) return;
    const int before = page;
    page = std::clamp(n, 1, pageCount());
    if (page == before) return;
    refresh();
    verticalScrollBar()->setValue(0);  // a new page is read from its top
}

// Drops the fit, so that later resizes keep the zoom chosen. The value is taken unclamped; kMaxFit
// bounds the fitted zooms only.
void PageView::setZoom(double p) {
    fit = Fit::None;
    percent = p;
    refresh();
}

void PageView::fitToWidth() {
    fit = Fit::Width;
    applyFit();
    refresh();
}

void PageView::fitWholePage() {
    fit = Fit::Page;
    applyFit();
    refresh();
}

void PageView::resizeEvent(QResizeEvent *e) {
    QScrollArea::resizeEvent(e);
    if (fit == Fit::None) return;
    applyFit();
    refresh();
}

// A fit worked out while hidden used whatever size the view had then, and refresh painted nothing,
// so both are done again here.
void PageView::showEvent(QShowEvent *e) {
    QScrollArea::showEvent(e);
    applyFit();
    refresh();
}

double PageView::pixelsPerMm() const { return logicalDpiX() / 25.4; }

void PageView::applyFit() {
    if (fit == Fit::None || !doc) return;
    const QSizeF mm = doc->pageSize();
    // maximumViewportSize is the room as if no scroll bar were shown, so the result does not
    // depend on whether one is up now, and a fit cannot flip between two sizes as the bar comes
    // and goes.
    const QSize room = maximumViewportSize() - QSize(2 * kGap, 2 * kGap);
    const double w = mm.width() * pixelsPerMm(), h = mm.height() * pixelsPerMm();
    // A4 at 96 dpi is about 794 by 1123 pixels. In a room of 1000 by 700 the width alone gives
    // 1.26 and a page 1414 high, so with a bar 17 pixels wide it becomes 983 / 794, about 124 %.
    // Fitting the whole page takes the smaller ratio, 700 / 1123, about 62 %.
    double z = room.width() / w;
    if (fit == Fit::Page)
        z = std::min(z, room.height() / h);
    else if (h * z > room.height())  // the vertical scroll bar takes its share
        z = (room.width() - verticalScrollBar()->sizeHint().width()) / w;
    // The lower bound matters in a tiny window, where the room can be zero or negative once the
    // margins are off.
    percent = std::clamp(z * 100, 1.0, kMaxFit);
}

void PageView::refresh() {
    if (!isVisible()) return;  // painted when shown, at the size it is shown at
    // shown starts with generation -1 while the counter starts at 0, so the first refresh of a
    // visible view goes through.
    const Shown now{generation, page, percent};
    if (now == shown) return;
    shown = now;
    // The minimum size goes back to zero too, or the scroll bars of the last page would stay
    // around an empty ground.
    if (page == 0) {
        sheet->clear();
        sheet->setMinimumSize(0, 0);
        return;
    }
    ++painted;
    // The view counts pages from 1, renderPage from 0. Zoom is passed as resolution: 66 % at 96
    // dpi is about 63 dpi, which makes A4 about 524 pixels wide.
    QImage img = renderPage(*doc, page - 1, logicalDpiX() * percent / 100);
    QPainter p(&img);
    p.setPen(Qt::darkGray);
    // A one-pixel outline reaches one past the width and height given, so one less keeps the right
    // and bottom edges on the image.
    p.drawRect(0, 0, img.width() - 1, img.height() - 1);
    p.end();
    sheet->setPixmap(QPixmap::fromImage(img));
    sheet->setMinimumSize(img.size() + QSize(2 * kGap, 2 * kGap));  // scrolled, never squeezed
}

}  // namespace printing

namespace {
// The values index the list in picture(), which is filled from 0 up to Print, so Print has to stay
// last. This is not the Picture of the printing namespace, which a page item holds.
enum class Picture { WholePage, PageWidth, ActualSize, First, Previous, Next, Last, Setup, Print };

// Small pictures of the tool buttons, drawn rather than shipped.
QIcon draw(Picture what) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    const auto sheet = [&](const QRectF &r) {
        p.setBrush(Qt::white);
        p.drawRect(r);
    };
    // An arrowhead 8 wide and 14 high whose box starts at x: pointing right its tip is at x + 8,
    // pointing left at x. First has its bar at 5 to 7 and its head at 9 to 17, so they do not
    // touch.
    const auto triangle = [&](double x, bool right) {
        QPainterPath t;
        t.moveTo(right ? x : x + 8, 5);
        t.lineTo(right ? x + 8 : x, 12);
        t.lineTo(right ? x : x + 8, 19);
        t.closeSubpath();
        p.fillPath(t, QColor(0, 90, 160));
    };
    const auto printer = [&] {
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(3, 9, 18, 9));
        sheet(QRectF(7, 3, 10, 6));
    };
    switch (what) {
    case Picture::WholePage: sheet(QRectF(6, 2, 12, 20)); break;
    case Picture::PageWidth:
        sheet(QRectF(2, 6, 20, 16));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case Picture::ActualSize: p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("1:1")); break;
    case Picture::First:
        p.fillRect(QRectF(5, 5, 2, 14), QColor(0, 90, 160));
        triangle(9, false);
        break;
    case Picture::Previous: triangle(8, false); break;
    case Picture::Next: triangle(8, true); break;
    case Picture::Last:
        triangle(7, true);
        p.fillRect(QRectF(17, 5, 2, 14), QColor(0, 90, 160));
        break;
    case Picture::Setup:
        printer();
        p.drawLine(QPointF(6, 21), QPointF(18, 21));
        break;
    case Picture::Print:
        printer();
        sheet(QRectF(7, 15, 10, 7));
        break;
    }
    // The painter must let go of the pixmap before the icon takes it.
    p.end();
    return QIcon(pm);
}

// Drawn once for the run: the style keeps the pictures of every icon it has
// shown in the pixmap cache, so new ones for each preview stayed there long
// after their window had gone.
const QIcon &picture(Picture what) {
    static QList<QIcon> *drawn = nullptr;
    if (!drawn) {
        drawn = new QList<QIcon>;
        for (int i = 0; i <= int(Picture::Print); ++i) drawn->append(draw(Picture(i)));
        qAddPostRoutine([] {  // with the application, whose pixmaps they are
            delete drawn;
            // Cleared as well as deleted, so that a later application in the same process would
            // draw them afresh instead of reading a freed list.
            drawn = nullptr;
        });
    }
    return drawn->at(int(what));
}
}  // namespace

// r must not be null, as its page setup is copied before the body runs. Only page 1 is laid out
// here; the rest waits for showEvent, so a long report does not hold up the opening.
TPaskPreview::TPaskPreview(QuickRep *r, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      report(r), setup(r->report().page) {
    setObjectName(QStringLiteral("PaskPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowModality(Qt::ApplicationModal);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    const auto tool = [bar](const QString &name, const QString &hint, Picture pic) {
        auto *b = new QToolButton(bar);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setIcon(picture(pic));
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    ToolButton1 = tool(QStringLiteral("ToolButton1"), QStringLiteral("按页面高度显示"), Picture::WholePage);
    ToolButton2 = tool(QStringLiteral("ToolButton2"), QStringLiteral("按页面宽度显示"), Picture::PageWidth);
    ToolButton3 = tool(QStringLiteral("ToolButton3"), QStringLiteral("按实际大小显示"), Picture::ActualSize);
    TrackBar1 = new QSlider(Qt::Horizontal, bar);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setToolTip(QStringLiteral("任意比例调节"));
    TrackBar1->setRange(0, 100);
    TrackBar1->setFixedWidth(150);
    bar->addWidget(TrackBar1);
    bar->addSeparator();
    ToolButton5 = tool(QStringLiteral("ToolButton5"), QStringLiteral("第一页"), Picture::First);
    ToolButton6 = tool(QStringLiteral("ToolButton6"), QStringLiteral("前一页"), Picture::Previous);
    ToolButton7 = tool(QStringLiteral("ToolButton7"), QStringLiteral("后一页"), Picture::Next);
    ToolButton8 = tool(QStringLiteral("ToolButton8"), QStringLiteral("最后一页"), Picture::Last);
    bar->addSeparator();
    ToolButton10 = tool(QStringLiteral("ToolButton10"), QStringLiteral("打印机和页面设置"), Picture::Setup);
    ToolButton11 = tool(QStringLiteral("ToolButton11"), QStringLiteral("打印"), Picture::Print);
    bar->addSeparator();
    BitBtn1 = ui::button(bar, QStringLiteral("BitBtn1"), QStringLiteral("关闭"));
    bar->addWidget(BitBtn1);

    QRPreview1 = new printing::PageView(this, QStringLiteral("QRPreview1"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(bar);
    lay->addWidget(QRPreview1, 1);

    connect(ToolButton1, &QToolButton::clicked, this, &TPaskPreview::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TPaskPreview::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TPaskPreview::ToolButton3Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TPaskPreview::TrackBar1Change);
    connect(ToolButton5, &QToolButton::clicked, this, &TPaskPreview::ToolButton5Click);
    connect(ToolButton6, &QToolButton::clicked, this, &TPaskPreview::ToolButton6Click);
    connect(ToolButton7, &QToolButton::clicked, this, &TPaskPreview::ToolButton7Click);
    connect(ToolButton8, &QToolButton::clicked, this, &TPaskPreview::ToolButton8Click);
    connect(ToolButton10, &QToolButton::clicked, this, &TPaskPreview::ToolButton10Click);
    connect(ToolButton11, &QToolButton::clicked, this, &TPaskPreview::ToolButton11Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);

    // Set after the connection, so it reaches the view through TrackBar1Change. fitToWidth has to
    // come later, since a slider change drops the fit.
    TrackBar1->setValue(33);  // 66 %, until the first page is fitted to the width
    layOut();
    QRPreview1->fitToWidth();
    resize(1000, 720);  // the size it takes when restored from maximised
    setWindowState(Qt::WindowMaximized);
}

const printing::Document &TPaskPreview::document() const {
    static const printing::Document none;
    return pages ? pages->document() : none;
}

// Starts again with the current setup. emplace destroys the previous Pagination and with it the
// pages the view still points to, so setDocument has to follow before the event loop can ask for a
// paint. Pages added later need no further call, as the view reads the same Document.
void TPaskPreview::layOut() {
    if (!report) return;
    pages.emplace(report->paginate(setup));
    pages->nextPage();
    QRPreview1->setDocument(&pages->document());
}

void TPaskPreview::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);  // the page view has painted page 1
    layOutMore();
}

// The rest of the pages, a slice at a time, so the window answers meanwhile.
void TPaskPreview::layOutMore() {
    // A closed window lays out nothing more: its caller may already have closed the rows.
    if (!pages || pages->done() || !isVisible()) return;
    QElapsedTimer slice;
    slice.start();
    // One page at least is laid out per call, even if it takes longer than 40 ms, so the work
    // moves on; the clock is read between pages only. The timer is bound to this window and goes
    // with it.
    do pages->nextPage();
    while (!pages->done() && slice.elapsed() < 40);
    if (!pages->done()) QTimer::singleShot(0, this, &TPaskPreview::layOutMore);
}

// Works without slices, for a caller that needs the pages now. A timer still pending then finds
// the work done, or goes on from where this stopped. A page past the end just finishes the report.
void TPaskPreview::layOutUpTo(int page) {
    if (!pages) return;
    if (page == 0) pages->finish();
    while (!pages->done() && pages->document().pageCount() < page) pages->nextPage();
}

void TPaskPreview::ToolButton1Click() { QRPreview1->fitWholePage(); }
void TPaskPreview::ToolButton2Click() { QRPreview1->fitToWidth(); }
void TPaskPreview::ToolButton3Click() { QRPreview1->setZoom(100); }

void TPaskPreview::TrackBar1Change(int position) {
    // Position 50 is actual size and 100 gives 200 %, the same as kMaxFit. Position 0 would be no
    // size at all, so the last zoom stays.
    if (position > 0) QRPreview1->setZoom(position * 2);
}

void TPaskPreview::ToolButton5Click() { QRPreview1->setPageNumber(1); }
void TPaskPreview::ToolButton6Click() { QRPreview1->setPageNumber(QRPreview1->pageNumber() - 1); }
void TPaskPreview::ToolButton7Click() {
    // The view clamps to the count as it stands, so without this the button would stop at the last
    // page laid out so far.
    layOutUpTo(QRPreview1->pageNumber() + 1);
    QRPreview1->setPageNumber(QRPreview1->pageNumber() + 1);
}

void TPaskPreview::ToolButton8Click() {
    layOutUpTo(0);
    QRPreview1->setPageNumber(QRPreview1->pageCount());
}

void TPaskPreview::ToolButton10Click() {
    if (!report) return;
    // The dialog limits its page range by the count, which must be the final one.
    layOutUpTo(0);
    TPrintSetup dlg(report->printer(), report->report().page, setup, run, document().pageCount(), this);
    if (dlg.exec() != QDialog::Accepted) return;
    dlg.applyPrinter(report->printer());
    run = dlg.run();
    const printing::PageSetup chosen = dlg.page();
    // A new printer, copy count or range needs no new layout; another paper or orientation does.
    if (chosen == setup) return;
    setup = chosen;  // the pages follow the paper chosen
    layOut();
    layOutMore();
}

void TPaskPreview::ToolButton11Click() {
    if (!report) return;
    layOutUpTo(0);
    QPrinter *p = report->printer();
    // Range and copies are set again for each print, so an earlier choice on this printer does not
    // linger. A fromPage above 0 marks a range.
    p->setCopyCount(run.copies);
    p->setPrintRange(run.fromPage > 0 ? QPrinter::PageRange : QPrinter::AllPages);
    p->setFromTo(run.fromPage, run.toPage);
    report->printPages(document(), this);
}

}  // namespace yoga

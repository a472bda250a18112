/*
 * Turns a report's definition and its current rows into pages, and hands them to a preview window
 * or a printer. Each layout starts from a fresh copy of the definition, so label texts and paper
 * set just before the call are the ones that show. Rows come from whichever source was set last,
 * since setting one drops the other. The printer is created on first use and keeps its settings
 * between runs.
 */
#include "printing/quickrep.h"

#include "printing/paskpreview.h"
#include "printing/render.h"
#include "ui/messages.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>

namespace yoga {

QuickRep::QuickRep(QObject *parent) : QObject(parent) {}

QuickRep::~QuickRep() = default;

void QuickRep::setDataSet(const Dataset *d) {
    ds = d;
    data.reset();
}

void QuickRep::setData(std::shared_ptr<const printing::ReportData> d) {
    data = std::move(d);
    ds = nullptr;
}

printing::Document QuickRep::prepare() const {
    printing::Pagination p = paginate();
    p.finish();
    return p.take();
}

printing::Pagination QuickRep::paginate() const { return paginate(def.page); }

printing::Pagination QuickRep::paginate(const printing::PageSetup &page) const {
    printing::Report r = def;
    r.page = page;
    // With neither source set, ds is null; DatasetData then counts 0 rows.
    return printing::Pagination(std::move(r), data ? data : std::make_shared<printing::DatasetData>(ds));
}

void QuickRep::Preview() {
    if (inPreview) return;
    inPreview = true;
    // Clears the flag on every way out, exceptions included, or this report could never be
    // previewed again.
    const auto done = qScopeGuard([this] { inPreview = false; });
    auto *w = new TPaskPreview(this);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();  // frees the window when it closes
}

QPrinter *QuickRep::printer() {
    if (!prn) prn = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return prn.get();
}

namespace {
bool printerPresent(const QPrinter &p) {
    // A PDF printer has no installed device to look up: a file name is enough for it to count as
    // present.
    if (p.outputFormat() == QPrinter::PdfFormat) return !p.outputFileName().isEmpty();
    return !p.printerName().isEmpty() && !QPrinterInfo::printerInfo(p.printerName()).isNull();
}
}  // namespace

bool QuickRep::Print(QWidget *parent) { return printPages(prepare(), parent); }

bool QuickRep::printPages(const printing::Document &doc, QWidget *parent) {
    QPrinter *p = printer();
    if (!printerPresent(*p)) {
        ui::error(kNoPrinter, parent);
        return false;
    }
    if (!printing::printDocument(doc, *p)) {
        ui::error(kPrintFailed, parent);
        return false;
    }
    return true;
}

ReportForm::ReportForm(const QString &caption, QWidget *parent) : QWidget(parent), QuickRep1(new QuickRep(this)) {
    setWindowTitle(caption);
    QuickRep1->setObjectName(QStringLiteral("QuickRep1"));
    QuickRep1->report().caption = caption;
}

QRLabel *ReportForm::label(const QString &name) {
    QRLabel *l = QuickRep1->report().find(name);
    Q_ASSERT_X(l, "ReportForm::label", qPrintable(name));
    return l;
}

}  // namespace yoga

#pragma once
// Laid-out pages on paper, in a PDF file and on screen: one painting for all.

#include "printing/layout.h"

#include <QImage>
#include <QPageLayout>

class QPainter;
class QPrinter;

namespace yoga::printing {

// Paints one page with the painter's origin at the paper's top-left corner,
// scaled by the painter's device resolution (printer, PDF or image).
void paintPage(QPainter &p, const Page &page);

// One page as an image at a resolution (dots per inch), white paper.
QImage renderPage(const Document &doc, int index, double dpi);

// The paper of a report as a page layout without margins (the report keeps
// its own margins).
QPageLayout pageLayout(const PageSetup &setup);

// Writes all pages to a PDF file, replacing it only when complete.
// Returns the error text, empty on success.
QString writePdf(const Document &doc, const QString &path);

// Prints on a printer set up by the caller, within the printer's page range.
// False when the printer cannot start or a page fails.
bool printDocument(const Document &doc, QPrinter &printer);

}  // namespace yoga::printing

#pragma once
// The printer and page set-up of a preview ("打印机和页面设置"): the
// printer, the paper and its orientation, the copies and the pages.
//
// It starts from the paper the preview shows, which is the report's own
// until the operator chose another in this preview; the report's own paper
// is always the first choice, whether the printer lists it or not. What it
// returns is what the operator set: 确定 without a change gives back the
// paper it started from. The paper, copies and pages hold for the preview
// they were chosen in; the printer chosen becomes the report's printer.
// (The toolkit's own print dialog cannot show a paper its printer does not
// list, a 58 mm roll, and hands back its default paper on 确定.)

#include "printing/report.h"

#include <QDialog>
#include <QPageSize>

class QComboBox;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace yoga {

namespace printing {

// The papers to choose from: the report's own first, then the printer's
// (a common set when the printer names none), each once.
struct PaperChoice {
    QString text;
    QSizeF size;  // mm, as the paper lies in portrait
};
QVector<PaperChoice> paperChoices(const QSizeF &own, const QList<QPageSize> &printerSizes);

// What a preview prints besides its pages' paper.
struct PrintRun {
    int copies = 1;
    int fromPage = 0, toPage = 0;  // 0: every page
};

}  // namespace printing

class TPrintSetup : public QDialog {
    Q_OBJECT
public:
    // own: the report's paper; shown: the paper the preview lays out on now;
    // pages: the preview's page count.
    TPrintSetup(QPrinter *printer, const printing::PageSetup &own, const printing::PageSetup &shown,
                const printing::PrintRun &run, int pages, QWidget *parent = nullptr);

    QComboBox *Printer, *Paper;
    QRadioButton *Portrait, *Landscape;
    QSpinBox *Copies;
    QRadioButton *AllPages, *SomePages;
    QSpinBox *FromPage, *ToPage;
    QPushButton *OkButton, *CancelButton;

    printing::PageSetup page() const;  // the paper chosen, the report's margins kept
    printing::PrintRun run() const;
    // The printer chosen, on the report's printer; one left as it was is not touched.
    void applyPrinter(QPrinter *printer) const;

private:
    void fillPapers();

    printing::PageSetup own;
    QSizeF wanted;  // the paper to select when the list is filled
};

}  // namespace yoga

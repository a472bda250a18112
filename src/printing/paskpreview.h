#pragma once
// The print-preview window every report opens, and its page view.

#include "printing/layout.h"
#include "printing/printsetup.h"

#include <QDialog>
#include <QPointer>
#include <QScrollArea>

#include <optional>

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace yoga {

class QuickRep;

namespace printing {

// One page at a time on a green ground, at a zoom or fitted to the window.
// A page is painted only while the view is visible, and again only when the
// page, the zoom or the document changed.
class PageView : public QScrollArea {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent, const QString &name);

    // The pages may still grow while shown: the count is read as it stands.
    void setDocument(const Document *doc);  // keeps the page number where it can
    int pageCount() const;
    int pageNumber() const { return page; }  // 1-based; 0 without pages
    void setPageNumber(int n);               // outside 1 to the count: the nearest end

    double zoom() const { return percent; }  // 100: actual size
    void setZoom(double percent);
    // Fitted zooms stop at the track bar's largest, so a slip is not shown at 700 %.
    static constexpr double kMaxFit = 200;
    void fitToWidth();
    void fitWholePage();

    int renders() const { return painted; }  // pages painted since the view was made

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    enum class Fit { None, Width, Page };
    void applyFit();
    void refresh();
    double pixelsPerMm() const;

    const Document *doc = nullptr;
    int generation = 0;  // of the document set
    int page = 0;
    double percent = 100;
    Fit fit = Fit::None;
    QLabel *sheet;
    struct Shown {
        int generation = -1, page = -1;
        double percent = 0;
        bool operator==(const Shown &) const = default;
    } shown;
    int painted = 0;
};

}  // namespace printing

class TPaskPreview : public QDialog {
    Q_OBJECT
public:
    explicit TPaskPreview(QuickRep *report, QWidget *parent = nullptr);

    QToolButton *ToolButton1, *ToolButton2, *ToolButton3;
    QSlider *TrackBar1;
    QToolButton *ToolButton5, *ToolButton6, *ToolButton7, *ToolButton8;
    QToolButton *ToolButton10, *ToolButton11;
    QPushButton *BitBtn1;
    printing::PageView *QRPreview1;

    // The pages laid out so far: page 1 shows before the others are laid
    // out, which goes on while the window is up.
    const printing::Document &document() const;

public Q_SLOTS:
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void TrackBar1Change(int position);
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton8Click();
    void ToolButton10Click();
    void ToolButton11Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void layOut();
    void layOutMore();
    void layOutUpTo(int page);  // 0: every page

    QPointer<QuickRep> report;
    // The paper and the print run of this preview: the report's own until
    // the operator sets them up otherwise here, never beyond this window.
    printing::PageSetup setup;
    printing::PrintRun run;
    std::optional<printing::Pagination> pages;
};

}  // namespace yoga

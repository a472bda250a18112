#pragma once
// The print-preview window every report opens, and its page view.

#include "printing/layout.h"

#include <QDialog>
#include <QPointer>
#include <QScrollArea>

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace yoga {

class QuickRep;

namespace printing {

// One page at a time on a green ground, at a zoom or fitted to the window.
class PageView : public QScrollArea {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent, const QString &name);

    void setDocument(const Document *doc);  // keeps the page number where it can
    int pageCount() const;
    int pageNumber() const { return page; }  // 1-based; 0 without pages
    void setPageNumber(int n);               // outside 1 to the count: the nearest end

    double zoom() const { return percent; }  // 100: actual size
    void setZoom(double percent);
    void fitToWidth();
    void fitWholePage();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    enum class Fit { None, Width, Page };
    void applyFit();
    void refresh();
    double pixelsPerMm() const;

    const Document *doc = nullptr;
    int page = 0;
    double percent = 100;
    Fit fit = Fit::None;
    QLabel *sheet;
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

    const printing::Document &document() const { return doc; }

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

private:
    void showDocument(printing::Document d);

    QPointer<QuickRep> report;
    printing::Document doc;
};

}  // namespace yoga

#pragma once
// The banded report every report window holds (`QuickRep1`), and the base
// of the report windows themselves.
//
// A report window is created at start-up, never shown, and keeps its
// labels' texts between runs. It defines its bands once, in its constructor:
// most reports with buildTableReport (printing/tablereport.h; copy
// members/hyczjlreport.cpp), others element by element on the bands
// (printing/report.h; copy members/hyczdjreport.cpp):
//
//   Report &r = QuickRep1->report();
//   r.page = PageSetup::slip(58, 80);
//   r.title.height = 20;
//   QRLabel1 = &r.title.label({}, {0, 0, 0, 7}).setName(QStringLiteral("QRLabel1"))
//                   .setFont(ui::zhongsong(12)).setAlignToBand(Qt::AlignHCenter).setShrinkToFit();
//
// and its opener fills the variable labels and asks for the preview, which
// returns when the operator has closed the preview window:
//
//   hyczreportForm->QRLabel2->setText(QStringLiteral("统计日期：") + from + QStringLiteral(" 至 ") + to);
//   hyczreportForm->QRLabel3->setText(QStringLiteral("打印时间：") + now);
//   hyczreportForm->QuickRep1->Preview();
//
// An amount an opener writes into a label takes the form the report's
// fields use: printing::formatValue(amount, Mask::Yuan) for "0.00元".
// A bill sets its paper length before each preview:
//   jzdreportForm->QuickRep1->report().page.setLength(6 * lines + 68);

#include "printing/layout.h"

#include <QObject>
#include <QWidget>

#include <memory>

class QPrinter;

namespace yoga {

class Dataset;
class TPaskPreview;

// A named label of a report (`QRLabel2` …): its text is set by the opener.
using QRLabel = printing::Element;

class QuickRep : public QObject {
    Q_OBJECT
public:
    explicit QuickRep(QObject *parent = nullptr);
    ~QuickRep() override;

    printing::Report &report() { return def; }
    const printing::Report &report() const { return def; }
    // The rows: a dataset of the data module (as it stands: open, filtered)…
    void setDataSet(const Dataset *ds);
    // … or rows held elsewhere.
    void setData(std::shared_ptr<const printing::ReportData> data);

    // The report laid out on its pages with its current rows and labels…
    printing::Document prepare() const;
    // … or a page at a time (the preview shows page 1 before the rest),
    // on the report's paper or on another the operator chose.
    printing::Pagination paginate() const;
    printing::Pagination paginate(const printing::PageSetup &page) const;

    // Shows the report in a new, application-modal preview window and returns
    // when it is closed. Does nothing while this report is being previewed.
    void Preview();
    bool previewing() const { return inPreview; }

    // Prints on the report's own printer with its settings, without preview.
    // A missing or failing printer is reported; false then.
    bool Print(QWidget *parent = nullptr);
    bool printPages(const printing::Document &doc, QWidget *parent = nullptr);

    // The report's printer, made on first use and kept with its settings.
    QPrinter *printer();

private:
    printing::Report def;
    const Dataset *ds = nullptr;
    std::shared_ptr<const printing::ReportData> data;
    std::unique_ptr<QPrinter> prn;
    bool inPreview = false;
};

// The messages of a printer that is missing or fails.
inline const QString kNoPrinter = QStringLiteral("没有找到打印机，请先安装打印机！");
inline const QString kPrintFailed = QStringLiteral("打印失败，请检查打印机！");

// The base of the report windows (`T…reportForm`): a window that is never
// shown and holds one report, `QuickRep1`, whose caption is the window's.
class ReportForm : public QWidget {
    Q_OBJECT
public:
    explicit ReportForm(const QString &caption, QWidget *parent = nullptr);
    QuickRep *QuickRep1;

protected:
    // A named element of the report (`QRLabel2` …), for the window's members.
    QRLabel *label(const QString &name);
};

}  // namespace yoga

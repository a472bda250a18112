#pragma once
// The banded report every report window holds (`QuickRep1`), and the base
// of the report windows themselves.
//
// A report window is created at start-up, never shown, and keeps its
// labels' texts between runs. It defines its bands once, in its constructor:
//
//   class ThyczreportForm : public ReportForm {
//   public:
//       ThyczreportForm() : ReportForm(QStringLiteral("会员充值统计")) {
//           using namespace printing;
//           Report &r = QuickRep1->report();
//           r.page = PageSetup::a4();  // margins 10 mm; PageSetup::custom(58, 80) for a receipt
//           r.title.height = 20;
//           r.title.label(QStringLiteral("会员充值统计"), {0, 2, 0, 9})
//               .setFont(ui::zhongsong(16)).setAlignToBand(Qt::AlignHCenter);
//           QRLabel2 = &r.title.label({}, {0, 13, 95, 6}).setName(QStringLiteral("QRLabel2"));
//           QRLabel3 = &r.title.label({}, {0, 13, 0, 6}).setName(QStringLiteral("QRLabel3"))
//                           .setAlignToBand(Qt::AlignRight);
//           const TableCells t = addTable(r, {{QStringLiteral("充值日期"), {}, px(130)},
//                                             {QStringLiteral("充值金额"), {}, px(60)}, …});
//           r.summary.height = 7;
//           r.summary.box({0, 0, t.right(), 7});
//           r.summary.label(QStringLiteral("金额合计："), {1, 0, 0, 7});
//           r.summary.sum(QStringLiteral("充值金额"), t.cell(1, 0, 7)).setPadding(0.5);
//           QuickRep1->setDataSet(korvtDMForm->ADOQ_hycz);
//       }
//       QRLabel *QRLabel2, *QRLabel3;
//   };
//
// and its opener fills the variable labels and asks for the preview, which
// returns when the operator has closed the preview window:
//
//   hyczreportForm->QRLabel2->setText(QStringLiteral("统计日期：") + from + QStringLiteral(" 至 ") + to);
//   hyczreportForm->QRLabel3->setText(QStringLiteral("打印时间：") + now);
//   hyczreportForm->QuickRep1->Preview();
//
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

    // The report laid out on its pages with its current rows and labels.
    printing::Document prepare() const;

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
};

}  // namespace yoga

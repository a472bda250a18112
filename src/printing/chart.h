#pragma once
// Bar and pie charts from plain rows (a label and a value each): on screen,
// and as a page of the report engine printed through the preview window.
// The one unit that knows the chart library. A window holds a Chart under
// its chart's control name (`DBChart1` …) and fills it from a grouped query:
//
//   DBChart1 = new printing::Chart(this, QStringLiteral("DBChart1"), QStringLiteral("客户流量分析"));
//   DBChart1->showBars(printing::chartRows(printing::DatasetData(korvtDMForm->ADODS_tjfx),
//                                          QStringLiteral("统计时间"), QStringLiteral("客流量")));
//   DBChart1->Preview();  // its "打印"

#include "printing/quickrep.h"

#include <QColor>
#include <QWidget>

namespace yoga::printing {

struct ChartRow {
    QString label;
    double value = 0;
};
using ChartRows = QVector<ChartRow>;

// The rows of a dataset (as it stands: open, filtered) or a table, in their
// order; a Null or unreadable value counts 0.
ChartRows chartRows(const ReportData &data, const QString &labelColumn, const QString &valueColumn);

enum class ChartKind { Empty, Bars, Pie };

// What the bars measure: amounts (the value axis in decimals where its
// steps need them) or counts (whole-number steps: no 0.5 visits).
enum class BarValues { Amounts, Counts };

// What one bar or slice shows, read back from the chart.
struct ChartMark {
    QString label;  // the row's label
    double value;
    QColor colour;  // a colour of its own
    QString text;   // written on it: a bar's value ("12.5"), a slice's name and percent ("房租 62.5%")
};

// A chart as plain data, drawn anew for the screen, the preview and the printer.
struct ChartDefinition {
    ChartKind kind = ChartKind::Empty;
    BarValues values = BarValues::Amounts;
    QString title;
    QColor titleColour = Qt::black;
    ChartRows rows;
};

class Chart : public QWidget {
    Q_OBJECT
public:
    Chart(QWidget *parent, const QString &name, const QString &title = {});
    ~Chart() override;

    void setTitle(const QString &title, const QColor &colour = Qt::black);  // bold
    // One bar per row, its value marked on it; each of the first 31 in a
    // colour of its own, later ones taking the colours again in turn.
    void showBars(const ChartRows &rows, BarValues values = BarValues::Amounts);
    // One slice per row of a value above 0, marked with its name and percent
    // of their total; a row of 0 or less has no slice.
    void showPie(const ChartRows &rows);
    void clear();  // the title alone

    const ChartDefinition &definition() const { return shown; }
    QVector<ChartMark> marks() const;
    // Where the value axis of the bars has its ticks, bottom to top; none without bars.
    QVector<double> valueTicks() const;

    // The chart on a page of its own, A4 landscape: what Preview() shows,
    // with the preview's page set-up and printing.
    QuickRep *page() { return report; }
    // Shows the chart in the application's preview window; returns when it is closed.
    void Preview();

private:
    void redraw();

    ChartDefinition shown;
    QWidget *view;  // the library's chart view
    QuickRep *report;
};

}  // namespace yoga::printing

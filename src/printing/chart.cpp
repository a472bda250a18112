#include "printing/chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace yoga::printing {

namespace {
const char *const kRowLabel = "rowLabel";

// Colours far apart for any number of bars: the hue turns by the golden angle.
QColor colourOf(int i) { return QColor::fromHsv(int(std::fmod(200 + i * 137.508, 360.0)), 150, 235); }

QString sliceText(const QString &label, double percent) {
    return label + QStringLiteral(" ") + QString::number(percent * 100, 'f', 1) + QStringLiteral("%");
}

// A bar per row, in a stacked series whose sets hold each its bars' values
// (0 elsewhere): each bar gets the colour of its set. The series draws an
// item for every set at every category, so a set per bar would make n² items
// (a year by day: 133,225, seconds to build and as long to free); the sets
// take the bars in turn instead, and bars kColours apart share a colour (a
// month by day still has one for each).
constexpr int kColours = 31;

// A whole-number step of 1, 2 or 5 times a power of ten that gives about
// five steps up to top.
double wholeStep(double top) {
    const double rough = std::max(1.0, top / 5);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= rough) return m * power;
    return 10 * power;
}

void addBars(QChart *c, const ChartRows &rows, BarValues values) {
    auto *series = new QStackedBarSeries;
    QStringList categories;
    double low = 0, high = 0;
    const int sets = std::min(int(rows.size()), kColours);
    for (int s = 0; s < sets; ++s) {
        auto *set = new QBarSet(rows[s].label);
        for (int j = 0; j < rows.size(); ++j) *set << (j % sets == s ? rows[j].value : 0.0);
        set->setColor(colourOf(s));
        set->setBorderColor(colourOf(s).darker(130));
        set->setLabelColor(Qt::black);
        series->append(set);
    }
    QStringList labels;
    for (int i = 0; i < rows.size(); ++i) {
        labels << rows[i].label;
        // The axis takes each category once: a label that repeats gets invisible marks.
        QString category = rows[i].label;
        while (categories.contains(category)) category += QChar(0x200B);
        categories << category;
        low = std::min(low, rows[i].value);
        high = std::max(high, rows[i].value);
    }
    series->setProperty(kRowLabel, labels);  // the axis drops an empty one
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsPrecision(15);  // plain decimals, as the reports write them
    series->setBarWidth(0.6);
    c->addSeries(series);
    auto *x = new QBarCategoryAxis;
    x->append(categories);
    c->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis;
    if (high == low) high = low + 1;
    // Room above the highest bar for its value.
    const double bottom = low < 0 ? low * 1.1 : 0, top = high > 0 ? high * 1.1 : 0;
    if (values == BarValues::Counts) {
        const double step = wholeStep(top - bottom);
        y->setTickType(QValueAxis::TicksDynamic);
        y->setTickAnchor(0);
        y->setTickInterval(step);
        y->setRange(std::floor(bottom / step) * step, std::ceil(top / step) * step);
        y->setLabelFormat(QStringLiteral("%.0f"));
    } else {
        y->setRange(bottom, top);
        y->applyNiceNumbers();
        y->setLabelFormat(QStringLiteral("%g"));
    }
    c->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
}

void addPie(QChart *c, const ChartRows &rows) {
    auto *series = new QPieSeries;
    for (const ChartRow &r : rows) {
        if (!(r.value > 0)) continue;
        QPieSlice *s = series->append(r.label, r.value);
        s->setProperty(kRowLabel, r.label);
        s->setColor(colourOf(series->count() - 1));
        s->setLabelVisible(true);
    }
    for (QPieSlice *s : series->slices()) s->setLabel(sliceText(s->property(kRowLabel).toString(), s->percentage()));
    series->setPieSize(0.6);
    c->addSeries(series);
}

QChart *makeChart(const ChartDefinition &definition) {
    auto *c = new QChart;
    c->setAnimationOptions(QChart::NoAnimation);
    c->setBackgroundBrush(Qt::white);
    c->setBackgroundRoundness(0);
    c->setDropShadowEnabled(false);
    c->legend()->hide();
    QFont f = c->titleFont();
    f.setBold(true);
    f.setPointSize(12);
    c->setTitleFont(f);
    c->setTitleBrush(definition.titleColour);
    c->setTitle(definition.title);
    if (definition.kind == ChartKind::Bars && !definition.rows.isEmpty()) addBars(c, definition.rows, definition.values);
    if (definition.kind == ChartKind::Pie) addPie(c, definition.rows);
    return c;
}

// The chart drawn into the page at the device's resolution (up to 300 dpi),
// laid out at the size it would have on a screen so that its text keeps
// its proportion to the page.
class ChartPicture : public Picture {
public:
    explicit ChartPicture(ChartDefinition definition) : definition(std::move(definition)) {}
    void paint(QPainter &p, const QRectF &target) const override {
        if (target.width() < 1 || target.height() < 1) return;
        const double dpi = p.device()->logicalDpiX(), screen = 96;
        const QSizeF laidOut = target.size() * screen / dpi;
        const QSize pixels = (laidOut * std::min(dpi, 300.0) / screen).toSize();
        if (pixels.isEmpty()) return;
        QGraphicsScene scene;
        QChart *c = makeChart(definition);
        scene.addItem(c);  // the scene frees it
        c->resize(laidOut);
        QImage img(pixels, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter ip(&img);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.setRenderHint(QPainter::TextAntialiasing);
        scene.render(&ip, QRectF(QPointF(), QSizeF(pixels)), QRectF(QPointF(), laidOut));
        ip.end();
        p.drawImage(target, img);
    }

private:
    ChartDefinition definition;
};
}  // namespace

ChartRows chartRows(const ReportData &data, const QString &labelColumn, const QString &valueColumn) {
    ChartRows out;
    for (int i = 0; i < data.rowCount(); ++i) {
        bool ok = false;
        const double v = data.value(i, valueColumn).toDouble(&ok);
        out.append({data.value(i, labelColumn).toString(), ok && std::isfinite(v) ? v : 0.0});
    }
    return out;
}

Chart::Chart(QWidget *parent, const QString &name, const QString &title)
    : QWidget(parent), view(new QChartView), report(new QuickRep(this)) {
    setObjectName(name);
    shown.title = title;
    auto *v = static_cast<QChartView *>(view);
    v->setRenderHint(QPainter::Antialiasing);
    v->setFrameShape(QFrame::NoFrame);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(view);
    report->setObjectName(QStringLiteral("QuickRep1"));
    report->report().page = PageSetup::a4(Orientation::Landscape);
    report->setData(std::make_shared<Table>());
    redraw();
}

Chart::~Chart() = default;

void Chart::setTitle(const QString &title, const QColor &colour) {
    shown.title = title;
    shown.titleColour = colour;
    redraw();
}

void Chart::showBars(const ChartRows &rows, BarValues values) {
    shown.kind = ChartKind::Bars;
    shown.values = values;
    shown.rows = rows;
    redraw();
}

void Chart::showPie(const ChartRows &rows) {
    shown.kind = ChartKind::Pie;
    shown.rows = rows;
    redraw();
}

void Chart::clear() {
    shown.kind = ChartKind::Empty;
    shown.rows.clear();
    redraw();
}

void Chart::redraw() {
    auto *v = static_cast<QChartView *>(view);
    QChart *old = v->chart();
    v->setChart(makeChart(shown));  // the view lets go of the old chart
    delete old;
    Report &r = report->report();
    r.caption = shown.title;
    r.title = Band{};
    r.title.picture(std::make_shared<ChartPicture>(shown), {});  // the whole page
}

QVector<ChartMark> Chart::marks() const {
    QVector<ChartMark> out;
    for (QAbstractSeries *s : static_cast<QChartView *>(view)->chart()->series()) {
        if (auto *bars = qobject_cast<QStackedBarSeries *>(s)) {
            const QList<QBarSet *> sets = bars->barSets();
            const QStringList labels = bars->property(kRowLabel).toStringList();
            for (int i = 0; i < labels.size(); ++i) {
                QBarSet *set = sets[i % sets.size()];
                out.append({labels[i], set->at(i), set->color(),
                            bars->isLabelsVisible() ? formatValue(set->at(i), Mask::None) : QString()});
            }
        } else if (auto *pie = qobject_cast<QPieSeries *>(s)) {
            for (QPieSlice *sl : pie->slices())
                out.append({sl->property(kRowLabel).toString(), sl->value(), sl->color(),
                            sl->isLabelVisible() ? sl->label() : QString()});
        }
    }
    return out;
}

QVector<double> Chart::valueTicks() const {
    QVector<double> out;
    for (QAbstractAxis *a : static_cast<QChartView *>(view)->chart()->axes(Qt::Vertical)) {
        const auto *y = qobject_cast<QValueAxis *>(a);
        if (!y) continue;
        if (y->tickType() == QValueAxis::TicksDynamic) {
            const double step = y->tickInterval(), first = y->tickAnchor() + std::ceil((y->min() - y->tickAnchor()) / step) * step;
            for (double v = first; v <= y->max() + step * 1e-9; v += step) out.append(v);
        } else {
            for (int i = 0; i < y->tickCount(); ++i) out.append(y->min() + i * (y->max() - y->min()) / (y->tickCount() - 1));
        }
    }
    return out;
}

void Chart::Preview() { report->Preview(); }

}  // namespace yoga::printing

// Bar and pie charts from rows, on screen and as a printed page.
#include "printing/chart.h"
#include "printing/paskpreview.h"
#include "printing/render.h"
#include "support/pages.h"
#include "support/windows.h"

#include <QPushButton>

using namespace yoga;
using namespace yoga::printing;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }

// Grouped rows as a query gives them: a label and a total, some odd.
Table totals(const std::vector<std::pair<QVariant, QVariant>> &rows) {
    // The two column names have to match those passed to chartRows, which picks label and value by
    // name.
    Table t({S("员工姓名"), S("金额合计")});
    for (const auto &[label, value] : rows) t.append({label, value});
    return t;
}

// Dots of a rendered page that are not paper.
int inked(const QImage &img) {
    // Looks at every second pixel both ways, a quarter of the page. The count therefore has a
    // meaning only beside that of another page rendered at the same size.
    int n = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) n += img.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}
}  // namespace

class ChartTest : public test::DataTest {};

TEST_F(ChartTest, BarsTakeTheirLabelsAndValuesFromTheRowsEachInAColourOfItsOwn) {
    // The odd rows are a missing label, a missing value, a text that is no number and a name that
    // comes twice. Each still yields a bar: the missing label becomes empty, the two bad values
    // become 0, and the two rows of 李四 are not merged.
    const Table t = totals({{S("张三"), 1200.5}, {S("李四"), qint64(300)}, {QVariant(), 80}, {S("王五"), QVariant()},
                            {S("赵六"), S("不是数")}, {S("李四"), 0.1 + 0.2}});
    const ChartRows rows = chartRows(t, S("员工姓名"), S("金额合计"));
    ASSERT_EQ(rows.size(), 6);
    Chart chart(nullptr, S("DBChart1"), S("员工服务分析"));
    EXPECT_EQ(chart.objectName(), S("DBChart1"));
    chart.showBars(rows);
    const QVector<ChartMark> marks = chart.marks();
    ASSERT_EQ(marks.size(), 6);
    // 0.1 + 0.2 is slightly more than 0.3 in binary. The comparison of doubles allows for that,
    // and the text over the bar must not show the extra digits.
    const std::pair<const char *, double> expected[] = {{"张三", 1200.5}, {"李四", 300}, {"", 80},
                                                        {"王五", 0},      {"赵六", 0},   {"李四", 0.3}};
    QSet<QRgb> colours;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(marks[i].label, S(expected[i].first));
        EXPECT_DOUBLE_EQ(marks[i].value, expected[i].second);
        colours.insert(marks[i].colour.rgb());
    }
    // Six colours for five different labels: the colour follows the bar's position, so both bars
    // of 李四 can be told apart.
    EXPECT_EQ(colours.size(), 6);
    EXPECT_EQ(marks[0].text, S("1200.5"));
    EXPECT_EQ(marks[5].text, S("0.3"));

    // Thirty days of visits: thirty colours still.
    ChartRows days;
    for (int d = 1; d <= 30; ++d) days.append({QStringLiteral("2026-12-%1").arg(d, 2, 10, QChar('0')), double(d)});
    chart.showBars(days);
    colours.clear();
    for (const ChartMark &m : chart.marks()) colours.insert(m.colour.rgb());
    EXPECT_EQ(colours.size(), 30);

    // A year by day: every bar with its own day and count, neighbours in
    // other colours (the colours come round again after a month).
    ChartRows year;
    // 2026 has 365 days, and each value is the day of the year, so the bar at index i has to read
    // i + 1. A bar dropped or merged would shift the ones after it.
    for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1)) year.append({d.toString(S("yyyy-MM-dd")), double(d.dayOfYear())});
    chart.showBars(year);
    const QVector<ChartMark> bars = chart.marks();
    ASSERT_EQ(bars.size(), 365);
    for (int i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].label, year[i].label);
        EXPECT_EQ(bars[i].text, QString::number(i + 1));
        if (i > 0) {
            EXPECT_NE(bars[i].colour, bars[i - 1].colour) << i;
        }
    }
}

TEST_F(ChartTest, ACountAxisStepsInWholeNumbersAndAnAmountAxisKeepsItsDecimals) {
    // An empty list would pass as whole numbers too, which is why the number of ticks is asserted
    // before this is used.
    const auto whole = [](const QVector<double> &ticks) {
        return std::all_of(ticks.begin(), ticks.end(), [](double v) { return v == std::round(v); });
    };
    Chart chart(nullptr, S("DBChart1"), S("客户流量分析"));
    struct Case {
        ChartRows rows;
        double highest;
    };
    // The last case has nothing above zero and still needs an axis that rises above 0.
    const Case counts[] = {{{{S("2026-12-01"), 1}, {S("2026-12-02"), 1}}, 1},  // a quiet month: 0.5 and 1.5 before
                           {{{S("男"), 3}, {S("女"), 2}}, 3},
                           {{{S("12月"), 37}, {S("1月"), 120}}, 120},
                           {{{S("张教练"), 0}}, 0}};
    for (const Case &c : counts) {
        SCOPED_TRACE(c.highest);
        // Counts is what asks for whole steps. The amounts further down are shown without it and
        // get fractional ticks.
        chart.showBars(c.rows, BarValues::Counts);
        const QVector<double> ticks = chart.valueTicks();
        ASSERT_GE(ticks.size(), 2);
        EXPECT_TRUE(whole(ticks)) << ticks.size();
        EXPECT_EQ(ticks.first(), 0);
        EXPECT_GT(ticks.last(), c.highest);  // room above the highest bar for its value
        // A step of 1 would also be whole, but on the case of 120 it would give more than 120
        // ticks. The limit makes the step grow with the values.
        EXPECT_LE(ticks.size(), 12);
        EXPECT_EQ(chart.marks().first().text, formatValue(c.rows.first().value, Mask::None));
    }
    chart.showBars({{S("房租"), 1}, {S("水电"), 0.3}});  // money: steps of less than a yuan where they fit
    EXPECT_FALSE(whole(chart.valueTicks()));
    // Clearing takes the axis away together with the bars, so no ticks of the previous chart
    // remain.
    chart.clear();
    EXPECT_TRUE(chart.valueTicks().isEmpty());
}

TEST_F(ChartTest, APieMarksEachSliceWithItsNameAndPercentAndLeavesOutWhatIsNotAbove0) {
    Chart chart(nullptr, S("DBChart1"), S("日常支出统计"));
    // The refund of -50 and the 0 are left out of the total as well as of the slices: 500 + 250 +
    // 50 = 800. That gives 62.5%, 31.25% shown as 31.3% and 6.25% shown as 6.3%, so the rounded
    // shares need not add up to exactly 100.
    chart.showPie({{S("房租"), 500}, {S("水电"), 250}, {S("退款"), -50}, {S("杂费"), 0}, {S("办公"), 50}});
    const QVector<ChartMark> marks = chart.marks();
    ASSERT_EQ(marks.size(), 3);
    EXPECT_EQ(marks[0].label, S("房租"));
    EXPECT_EQ(marks[0].text, S("房租 62.5%"));
    EXPECT_EQ(marks[1].text, S("水电 31.3%"));
    EXPECT_EQ(marks[2].text, S("办公 6.3%"));
    EXPECT_NE(marks[0].colour, marks[1].colour);
    EXPECT_EQ(chart.definition().kind, ChartKind::Pie);
}

TEST_F(ChartTest, NoRowsGiveAnEmptyChartThatStillPrints) {
    Chart chart(nullptr, S("DBChart1"), S("客户流量分析"));
    chart.showBars({});
    EXPECT_TRUE(chart.marks().isEmpty());
    // A pie without a positive value has no slices at all, while bars of zero further down are
    // kept as marks.
    chart.showPie({{S("杂费"), 0}});
    EXPECT_TRUE(chart.marks().isEmpty());
    chart.clear();
    EXPECT_TRUE(chart.marks().isEmpty());
    EXPECT_EQ(chart.definition().kind, ChartKind::Empty);
    chart.showBars({{S("1月"), 0}, {S("2月"), 0}});  // all zero: bars of nothing on a scale of 0 to 1
    EXPECT_EQ(chart.marks().size(), 2);

    const Document doc = chart.page()->prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(test::pdfPages([&] {
                  const QString path = folder->file(S("empty.pdf"));
                  // writePdf returns an error text, so an empty string means that the file was
                  // written.
                  EXPECT_EQ(writePdf(doc, path), QString());
                  return path;
              }()),
              1);
}

TEST_F(ChartTest, TheChartIsAPageOfItsOwnRenderedToPdfAndShownInThePreview) {
    Chart chart(nullptr, S("DBChart5"), S("员工服务分析"));
    // The title set here replaces the one given to the constructor, and the prepared document has
    // to carry the new one.
    chart.setTitle(S("客户流量分析"), Qt::blue);
    // Prepared before the bars are set, as the baseline for the ink comparison. It must not change
    // when the chart does.
    const Document empty = chart.page()->prepare();
    chart.showBars({{S("张三"), 12}, {S("李四"), 30}, {S("王五"), 7}});
    const Document doc = chart.page()->prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pageSize(), QSizeF(297, 210));
    EXPECT_EQ(doc.title, S("客户流量分析"));
    // The whole chart goes onto the landscape A4 page as a single picture that fills the area
    // inside the margins.
    ASSERT_EQ(doc.pages[0].items.size(), 1u);
    const auto *pic = std::get_if<PictureItem>(&doc.pages[0].items[0]);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->rect, doc.setup.contentRect());
    // The bars put ink on the page beyond the empty chart's title and frame.
    EXPECT_GT(inked(renderPage(doc, 0, 50)), 2 * inked(renderPage(empty, 0, 50)));

    const QString path = folder->file(S("chart.pdf"));
    EXPECT_EQ(writePdf(doc, path), QString());
    EXPECT_EQ(test::pdfPages(path), 1);

    bool shown = false;
    // Registered before Preview() is called, because the window is examined while that call runs.
    // The click on BitBtn1 comes last, after the checks that need the window.
    test::whenShown(S("PaskPreview"), [&](QWidget *w) {
        auto *p = qobject_cast<TPaskPreview *>(w);
        shown = true;
        EXPECT_EQ(p->windowModality(), Qt::ApplicationModal);
        ASSERT_EQ(p->document().pageCount(), 1);
        EXPECT_TRUE(std::get_if<PictureItem>(&p->document().pages[0].items[0]));
        p->BitBtn1->click();
    });
    chart.Preview();
    // Had no preview appeared, the checks in the callback would not have run and nothing else
    // would fail.
    EXPECT_TRUE(shown);
}

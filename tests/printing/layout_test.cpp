/*
 * Lays out small reports and checks, in millimetres, which page each band and item lands on and
 * how large it becomes. A Report describes the bands, a Table or a dataset supplies the rows, and
 * layoutReport turns both into a Document whose pages list placed bands and items. The list report
 * built by the helpers has heights chosen so that its page breaks can be worked out by hand, and
 * several tests share it. Pagination produces the same pages step by step and has to end at the
 * same result. The last test alone reads its rows from the database.
 */
#include "data/korvtdm.h"
#include "data/money.h"
#include "printing/layout.h"
#include "support/fixtures.h"
#include "support/pages.h"
#include "ui/widgets.h"

using namespace yoga;
using namespace yoga::printing;

namespace {
// A4, margins 10 mm: 277 mm of content. Title 20, header 6, rows 6,
// summary 8: page 1 holds (277 - 26) / 6 = 41 rows, later pages
// (277 - 6) / 6 = 45.
Report listReport() {
    Report r;
    r.caption = QStringLiteral("会员充值统计");
    r.title.height = 20;
    // A width of 0 takes the width of the band. On the landscape page tested further down this
    // title becomes 279 mm wide.
    r.title.label(QStringLiteral("会员充值统计"), {0, 2, 0, 9}).setFont(ui::zhongsong(16)).setAlignToBand(Qt::AlignHCenter);
    // The two named labels start empty. A test reaches them by name and fills them before the
    // layout.
    r.title.label({}, {0, 13, 95, 6}).setName(QStringLiteral("QRLabel2"));
    r.title.label({}, {0, 13, 0, 6}).setName(QStringLiteral("QRLabel3")).setAlignToBand(Qt::AlignRight);
    // An empty second entry makes the column read the field that is named like its heading.
    addTable(r, {{QStringLiteral("会员卡号"), {}, px(75)},
                 {QStringLiteral("充值金额"), {}, px(60)},
                 {QStringLiteral("优惠金额"), {}, px(60), Mask::Money}});
    r.summary.height = 8;
    r.summary.label(QStringLiteral("金额合计："), {0, 0, 0, 8});
    // The sums start at px(75) and px(135), which is 75 + 60, and so stand under the second and
    // third columns. Changing a column width means moving them too.
    r.summary.sum(QStringLiteral("充值金额"), {px(75), 0, px(60), 8});
    r.summary.sum(QStringLiteral("优惠金额"), {px(135), 0, px(60), 8}).setMask(Mask::Money);
    return r;
}

// Amounts are the same in each row; the labels A0, A1 and so on tell the rows apart.
Table rows(int n) {
    Table t({QStringLiteral("会员卡号"), QStringLiteral("充值金额"), QStringLiteral("优惠金额")});
    for (int i = 0; i < n; ++i) t.append({QStringLiteral("A%1").arg(i), 10.5, 1});
    return t;
}

// Detail rows on each page, in page order. A page that holds only the summary counts as 0.
std::vector<int> rowsPerPage(const Document &d) {
    std::vector<int> out;
    for (const Page &p : d.pages) out.push_back(p.rows());
    return out;
}

// Finds the first item with this text, or null. The lines are joined before comparing, so a
// wrapped text is found by its full wording; two items with the same text cannot be told apart.
const TextItem *textOf(const Page &p, const QString &text) {
    for (const PageItem &i : p.items)
        if (const auto *t = std::get_if<TextItem>(&i); t && t->lines.join(QString()) == text) return t;
    return nullptr;
}
}  // namespace

TEST(ReportLayout, RowsFlowOverPagesUnderARepeatedHeaderAndTheSummaryComesLast) {
    struct Case {
        int rows;
        std::vector<int> perPage;
    };
    // 40 rows take 26 + 240 mm, and the summary's 8 bring that to 274 of 277. With 41 rows it
    // would be 280, so the summary moves on. 86 rows fill two pages (41 + 45) to the last row,
    // which again leaves the summary a page to itself. No rows at all still give one page.
    const Case cases[] = {
        {0, {0}},
        {40, {40}},          // the summary still fits below row 40
        {41, {41, 0}},       // …not below row 41: it goes to a page of its own
        {100, {41, 45, 14}},
        {86, {41, 45, 0}},
    };
    const Report r = listReport();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        const Document d = layoutReport(r, rows(c.rows));
        EXPECT_EQ(rowsPerPage(d), c.perPage);
        // Counts on across the pages, so a row lost or repeated at a page break breaks the
        // sequence.
        int next = 0;
        for (int p = 0; p < d.pageCount(); ++p) {
            const Page &page = d.pages[size_t(p)];
            // The title stands only on the first page, which puts the column header at index 1
            // there and at index 0 on later pages, including one that holds nothing but the
            // summary.
            size_t b = 0;
            if (p == 0) {
                EXPECT_EQ(page.bands.at(b++).kind, BandKind::Title);
            }
            EXPECT_EQ(page.bands.at(b).kind, BandKind::ColumnHeader);
            EXPECT_NE(textOf(page, QStringLiteral("会员卡号")), nullptr);
            EXPECT_EQ(p == 0, textOf(page, QStringLiteral("会员充值统计")) != nullptr);
            for (const PlacedBand &pb : page.bands) {
                // 287 is the paper's 297 mm less the bottom margin of 10. The small allowance
                // covers rounding in the added heights.
                EXPECT_LE(pb.rect.bottom(), 287 + 1e-6);
                if (pb.kind == BandKind::Detail) {
                    EXPECT_EQ(pb.row, next++);
                }
            }
        }
        EXPECT_EQ(next, c.rows);
        EXPECT_EQ(d.pages.back().bands.back().kind, BandKind::Summary);
    }
}

TEST(ReportLayout, SumsCoverEveryRowAndAnEmptyReportPrintsZero) {
    // Values that are no number add nothing: the first column gives 0.1 + 0.2 + 300 = 300.30, the
    // second 50 + nothing + nothing = 50.00.
    Table t({QStringLiteral("会员卡号"), QStringLiteral("充值金额"), QStringLiteral("优惠金额")});
    t.append({QStringLiteral("A"), 0.1, 50});
    t.append({QStringLiteral("B"), 0.2, QVariant()});
    t.append({QStringLiteral("C"), qint64(300), QStringLiteral("x")});
    Document d = layoutReport(listReport(), t);
    QStringList texts = d.pages.back().texts();
    // The summary is the last band, so its three texts close the list in the order in which they
    // were added to the report.
    EXPECT_EQ(texts.mid(texts.size() - 3),
              (QStringList{QStringLiteral("金额合计："), QStringLiteral("300.30"), QStringLiteral("50.00")}));

    // The table has no rows and lacks both summed columns. The title and headings are still
    // printed, and each sum is 0.00, not blank.
    d = layoutReport(listReport(), Table({QStringLiteral("会员卡号")}));
    ASSERT_EQ(d.pageCount(), 1);
    texts = d.pages[0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("会员充值统计")));
    EXPECT_TRUE(texts.contains(QStringLiteral("优惠金额")));
    EXPECT_EQ(texts.mid(texts.size() - 3),
              (QStringList{QStringLiteral("金额合计："), QStringLiteral("0.00"), QStringLiteral("0.00")}));
}

TEST(ReportLayout, ValuesAreWrittenAsTheGridsShowThemOrUnderTheirMask) {
    struct Case {
        QVariant value;
        Mask mask;
        bool dateColumn;
        QString text;
    };
    // In a date column only a midnight time is dropped, and only behind a real date; Mask::Date
    // drops any time. The same text in an ordinary column is left as it was entered. 0.125 is an
    // exact tie in binary and comes out as 0.12, not 0.13. A missing amount stays blank instead of
    // becoming 0.00.
    const Case cases[] = {
        {QStringLiteral("2024-05-01 00:00:00"), Mask::None, true, QStringLiteral("2024-05-01")},
        {QStringLiteral("2024-05-01 13:20:05"), Mask::None, true, QStringLiteral("2024-05-01 13:20:05")},
        {QStringLiteral("2024-05-01 00:00:00"), Mask::None, false, QStringLiteral("2024-05-01 00:00:00")},  // a remark
        {QStringLiteral("2024-05-01 13:20:05"), Mask::Date, false, QStringLiteral("2024-05-01")},
        {QStringLiteral("不是日期"), Mask::Date, false, QStringLiteral("不是日期")},
        {QStringLiteral("不是日期 00:00:00"), Mask::None, true, QStringLiteral("不是日期 00:00:00")},
        {12.5, Mask::None, false, QStringLiteral("12.5")},
        {qint64(200), Mask::None, false, QStringLiteral("200")},
        {12.5, Mask::Money, false, QStringLiteral("12.50")},
        {0.125, Mask::Money, false, QStringLiteral("0.12")},
        {QVariant(), Mask::Money, false, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatValue(c.value, c.mask, c.dateColumn), c.text) << c.value.toString().toStdString();

    // A field prints by its column: rows in memory name their date columns.
    Report r;
    r.detail.field(QStringLiteral("日期"), {0, 0, 40, 5});
    r.detail.field(QStringLiteral("备注"), {40, 0, 60, 5});
    // The second argument names the date columns. Both cells below hold the same text, so only
    // this list makes them print differently.
    Table t({QStringLiteral("日期"), QStringLiteral("备注")}, {QStringLiteral("日期")});
    t.append({QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("2024-05-01 00:00:00")});
    EXPECT_EQ(layoutReport(r, t).pages[0].texts(), (QStringList{QStringLiteral("2024-05-01"), QStringLiteral("2024-05-01 00:00:00")}));
}

TEST(ReportLayout, AWrappedFieldGrowsItsRowAndTheRowsCellsGrowWithIt) {
    Report r;
    r.page = PageSetup::custom(58, 200);
    r.page.margins = QMarginsF(8, 5, 5, 5);
    // The last flag of the first column lets its text wrap. The two heights of 5.3 are those of
    // the header and of a row that has not grown.
    addTable(r, {{QStringLiteral("消费项目"), QStringLiteral("商品名称"), 25.9, Mask::None, Qt::AlignLeft, true},
                 {QStringLiteral("数量"), {}, 9}},
             5.3, 5.3);
    Table t({QStringLiteral("商品名称"), QStringLiteral("数量")});
    t.append({QStringLiteral("矿泉水"), 1});
    t.append({QStringLiteral("高温瑜伽垫加厚防滑专业款紫色套装"), 2});
    t.append({QStringLiteral("毛巾"), 3});
    const Document d = layoutReport(r, t);
    ASSERT_EQ(d.pageCount(), 1);
    const Page &p = d.pages[0];
    // Band 0 is the column header, since this report has no title, so the rows start at index 1.
    const QRectF row0 = p.bands.at(1).rect, row1 = p.bands.at(2).rect, row2 = p.bands.at(3).rect;
    EXPECT_DOUBLE_EQ(row0.height(), 5.3);
    EXPECT_DOUBLE_EQ(row2.height(), 5.3);
    EXPECT_GT(row1.height(), 2 * lineHeight(r.font) - 1e-9);
    // The row below starts where the grown one ends. If it were placed by the nominal 5.3 mm, it
    // would overlap the second line.
    EXPECT_DOUBLE_EQ(row1.top(), row0.bottom());
    EXPECT_DOUBLE_EQ(row2.top(), row1.bottom());

    const TextItem *name = textOf(p, QStringLiteral("高温瑜伽垫加厚防滑专业款紫色套装"));
    ASSERT_NE(name, nullptr);
    EXPECT_GE(name->lines.size(), 2);
    for (const QString &l : name->lines) EXPECT_LE(textWidth(l, name->font), name->rect.width() + 1e-6);
    // Both cells of the grown row are boxed to the row's full height.
    int boxes = 0;
    // The tops are sums of fractions, so they are compared approximately to pick out the boxes of
    // the grown row.
    for (const PageItem &i : p.items)
        if (const auto *b = std::get_if<BoxItem>(&i); b && qFuzzyCompare(b->rect.top(), row1.top())) {
            EXPECT_DOUBLE_EQ(b->rect.height(), row1.height());
            ++boxes;
        }
    // One box for each column. Without this count the loop would also pass if no box had been
    // found.
    EXPECT_EQ(boxes, 2);
}

TEST(ReportLayout, WhatLiesBelowAGrownTextMovesDownByItsGrowthAndTheBoxAroundItGrows) {
    // A band 50 mm wide: A and B side by side, C under them, a rule, D, and E
    // under D; a box around A, B and C.
    Report r;
    r.page = PageSetup::custom(60, 200);
    r.page.margins = QMarginsF(5, 5, 5, 5);
    r.title.height = 24;
    // The references a and d are used after more elements have been added, so adding one must not
    // move those already in the band.
    Element &a = r.title.label({}, {0, 0, 30, 5});
    r.title.label(QStringLiteral("右"), {32, 0, 18, 5});
    r.title.label(QStringLiteral("下"), {0, 6, 50, 5});
    r.title.line({0, 12, 50, 12});
    Element &d = r.title.label({}, {0, 13, 20, 5});
    r.title.label(QStringLiteral("末"), {0, 19, 50, 5});
    // The box ends at 12 mm, on the rule and above D. It should therefore grow with A but not with
    // D.
    r.title.box({0, 0, 50, 12});
    const QString longText(20, QChar(u'长'));
    const double lh = lineHeight(r.font);
    struct Case {
        QString a, d;
    };
    // In the last case D gets one more character than A, because textOf returns the first match
    // and could not distinguish two equal texts.
    for (const Case &c : {Case{QStringLiteral("甲"), QStringLiteral("乙")}, Case{longText, QStringLiteral("乙")},
                          Case{QStringLiteral("甲"), longText}, Case{longText, longText + QStringLiteral("乙")}}) {
        SCOPED_TRACE((c.a + c.d).toStdString());
        a.setText(c.a);
        d.setText(c.d);
        const Document doc = layoutReport(r, Table());
        const Page &p = doc.pages[0];
        const auto text = [&](const QString &t) { return textOf(p, t)->rect; };
        const auto lines = [&](const QString &t) { return textOf(p, t)->lines.size(); };
        // A text of one line stays within its 5 mm and moves nothing. A longer one grows by the
        // height of its lines less those 5 mm.
        const double ga = lines(c.a) > 1 ? lines(c.a) * lh - 5 : 0, gd = lines(c.d) > 1 ? lines(c.d) * lh - 5 : 0;
        // Makes sure that the long text really wraps; otherwise both growths would be 0 and the
        // positions below would prove nothing.
        EXPECT_EQ(lines(c.a) > 1, c.a == longText);
        EXPECT_DOUBLE_EQ(text(QStringLiteral("右")).top(), 5);  // beside A: stays
        EXPECT_DOUBLE_EQ(text(QStringLiteral("下")).top(), 5 + 6 + ga);
        EXPECT_DOUBLE_EQ(text(c.d).top(), 5 + 13 + ga);
        // E lies under both A and D, so the two growths add up. The 5 in front is the top margin.
        EXPECT_DOUBLE_EQ(text(QStringLiteral("末")).top(), 5 + 19 + ga + gd);
        EXPECT_DOUBLE_EQ(p.bands[0].rect.height(), 24 + ga + gd);
        for (const PageItem &i : p.items) {
            if (const auto *l = std::get_if<LineItem>(&i)) {
                EXPECT_DOUBLE_EQ(l->line.y1(), 5 + 12 + ga);
            }
            if (const auto *b = std::get_if<BoxItem>(&i)) {
                // Only the growth inside the box counts; that of D lengthens the band but not the
                // box.
                EXPECT_DOUBLE_EQ(b->rect.height(), 12 + ga);
            }
        }
        EXPECT_EQ(test::pageFaults(doc, 0), QStringList());
    }
}

TEST(ReportLayout, ATextTooLongForItsWidthWrapsShrinksOrIsCutAsItsElementSays) {
    struct Case {
        QString text;
        Fit fit;
        int lines;
        double pointSize;
        bool clip;
    };
    const QString time = QStringLiteral("打印时间：2026-12-21 10:30:00    ");  // trailing blanks kept when it fits
    // A full-width character is as wide as its point size, and a point is about 0.353 mm. 24
    // characters at 12 pt need about 101.6 mm and do not fit in 90, while at 10.5 pt they need
    // 88.9. 40 characters at 9 pt need 127 mm, so shrinking stops there and the text wraps.
    const Case cases[] = {
        {time, Fit::Wrap, 1, 12, false},
        {QString(24, QChar(u'字')), Fit::Wrap, 2, 12, false},
        {QString(24, QChar(u'字')), Fit::Shrink, 1, 10.5, false},  // 24 × 10.5 pt fit in 90 mm
        {QString(40, QChar(u'字')), Fit::Shrink, 2, 9, false},     // not even at 9 pt: wrapped at 9 pt
        {QString(24, QChar(u'字')), Fit::Clip, 1, 12, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Report r;
        r.page = PageSetup::custom(100, 100);
        r.page.margins = QMarginsF(5, 5, 5, 5);
        r.title.label(c.text, {0, 0, 0, 0}).setFont(ui::songti(12)).setAlignToBand(Qt::AlignHCenter).fit = c.fit;
        const Document doc = layoutReport(r, Table());
        ASSERT_EQ(doc.pages[0].items.size(), 1u);
        const TextItem &t = std::get<TextItem>(doc.pages[0].items[0]);
        EXPECT_EQ(t.lines.size(), c.lines);
        // Wrapping must not lose a character, not even the blanks at the end of the print time.
        EXPECT_EQ(t.lines.join(QString()), c.text);
        EXPECT_DOUBLE_EQ(t.font.pointSizeF(), c.pointSize);
        EXPECT_EQ(t.clip, c.clip);
        // Clipped text is kept whole at 12 pt and is wider than its rectangle, so it is left out
        // of this check.
        if (!c.clip) {
            EXPECT_EQ(test::pageFaults(doc, 0), QStringList());
        }
    }
}

TEST(ReportLayout, ASlipKeepsEverythingOnOnePageAndGrowsOnlyWhenItMust) {
    Report r;
    r.page = PageSetup::slip(58, 80);
    r.page.margins = QMarginsF(8, 5, 5, 5);
    r.detail.height = 5;
    r.detail.field(QStringLiteral("行"), {0, 0, 0, 5});
    // Three rows need 5 + 15 + 5 = 25 mm and leave the paper at 80. Thirty need 5 + 150 + 5 = 160
    // mm, and the paper grows to that instead of starting a second page.
    for (int lines : {3, 30}) {
        SCOPED_TRACE(lines);
        Table t({QStringLiteral("行")});
        for (int i = 0; i < lines; ++i) t.append({i});
        const Document d = layoutReport(r, t);
        ASSERT_EQ(d.pageCount(), 1);
        EXPECT_EQ(d.pages[0].rows(), lines);
        EXPECT_EQ(d.pageSize(), QSizeF(58, std::max(80.0, 5 + 5 * lines + 5.0)));
    }
    EXPECT_EQ(r.page.pageSize(), QSizeF(58, 80));  // the report's own paper stays
}

TEST(ReportLayout, PagesComeOneAtATimeAndEndAsTheWholeLayout) {
    const Report r = listReport();
    // The rows are shared with the pagination, which goes on reading them from one nextPage call
    // to the next.
    auto data = std::make_shared<Table>(rows(100));
    Pagination p(r, data);
    // Creating the pagination lays out nothing; each page comes from a call.
    EXPECT_EQ(p.document().pageCount(), 0);
    p.nextPage();
    EXPECT_EQ(p.document().pageCount(), 1);
    EXPECT_EQ(p.document().pages[0].rows(), 41);
    EXPECT_FALSE(p.done());
    p.nextPage();
    EXPECT_EQ(p.document().pageCount(), 2);
    // Lays out whatever is left, here the third page with the last 14 rows and the summary.
    p.finish();
    EXPECT_TRUE(p.done());
    const Document whole = layoutReport(r, *data);
    ASSERT_EQ(p.document().pageCount(), whole.pageCount());
    // A running total or row position lost between two calls would show as a text that differs
    // from the layout made in one go.
    for (int i = 0; i < whole.pageCount(); ++i)
        EXPECT_EQ(p.document().pages[size_t(i)].texts(), whole.pages[size_t(i)].texts());
    p.nextPage();  // past the end: nothing more
    EXPECT_EQ(p.document().pageCount(), 3);
}

TEST(ReportLayout, ABillsPaperGrowsWithItsLinesAndHoldsThemOnOnePage) {
    // Title 24.6, header 5.3, a line 5.3, summary 28.0 on a paper of
    // 6 × lines + 68 mm with 5 mm margins.
    Report r;
    r.page = PageSetup::custom(58, 80);
    r.page.margins = QMarginsF(8, 5, 5, 5);
    r.title.height = 24.6;
    r.title.label(QStringLiteral("会所"), {0, 2.1, 0, 0}).setFont(ui::songti(12)).setAlignToBand(Qt::AlignHCenter);
    r.title.line({0, 23.8, 43.9, 23.8}, LineStyle::DashDotDot);
    addTable(r, {{QStringLiteral("消费项目"), QStringLiteral("商品名称"), 25.9, Mask::None, Qt::AlignLeft, true},
                 {QStringLiteral("数量"), {}, 9},
                 {QStringLiteral("金额"), QStringLiteral("总金额"), 9}},
             5.3, 5.3);
    r.summary.height = 28;
    r.summary.sum(QStringLiteral("总金额"), {36.5, 2.1, 0, 0});
    for (int lines : {0, 3, 10}) {
        SCOPED_TRACE(lines);
        Table t({QStringLiteral("商品名称"), QStringLiteral("数量"), QStringLiteral("总金额")});
        for (int i = 0; i < lines; ++i) t.append({QStringLiteral("毛巾"), 1, 5});
        // The bands and margins need 67.9 + 5.3 mm per line, so the paper suffices with 0.1 mm to
        // spare when there are no lines, and with ten it has 128 mm for 120.9. A taller title or
        // summary would push the empty bill onto a second page.
        r.page.setLength(6 * lines + 68);
        const Document d = layoutReport(r, t);
        EXPECT_EQ(d.pageSize(), QSizeF(58, 6 * lines + 68));
        ASSERT_EQ(d.pageCount(), 1);
        EXPECT_EQ(d.pages[0].rows(), lines);
        EXPECT_EQ(d.pages[0].bands.back().kind, BandKind::Summary);
        // Each line adds 5, so ten lines give 50.00, and a bill without lines still prints its
        // zero.
        EXPECT_EQ(d.pages[0].texts().last(), moneyText(5 * lines));
    }
    // The length of the last round, 6 × 10 + 68, remains: the caller set it on the report itself,
    // unlike the growth of a slip, which stays in the document.
    EXPECT_EQ(r.page.pageSize(), QSizeF(58, 128));
}

TEST(ReportLayout, PaperOrientationMarginsAndAlignmentToTheBand) {
    Report r = listReport();
    r.page = PageSetup::a4(Orientation::Landscape);
    r.page.margins = QMarginsF(9, 10, 9, 10);
    r.find(QStringLiteral("QRLabel2"))->setText(QStringLiteral("统计日期：2026-12-01 至 2026-12-21"));
    r.find(QStringLiteral("QRLabel3"))->setText(QStringLiteral("打印时间：2026-12-21 10:30:00"));
    const Document d = layoutReport(r, rows(30));
    EXPECT_EQ(d.pageSize(), QSizeF(297, 210));
    // 164 / 6 is 27.3, so 27 rows fit, and the other 3 go to page 2 with the summary.
    EXPECT_EQ(rowsPerPage(d), (std::vector<int>{27, 3}));  // (190 - 26) / 6 rows on page 1
    const TextItem *title = textOf(d.pages[0], QStringLiteral("会员充值统计"));
    const TextItem *left = textOf(d.pages[0], QStringLiteral("统计日期：2026-12-01 至 2026-12-21"));
    const TextItem *right = textOf(d.pages[0], QStringLiteral("打印时间：2026-12-21 10:30:00"));
    ASSERT_TRUE(title && left && right);
    // Positions count from the paper's corner: 9 is the left margin, 12 the top margin of 10 plus
    // the label's 2, and 279 is 297 less both side margins.
    EXPECT_EQ(title->rect, QRectF(9, 12, 279, 9));
    EXPECT_TRUE(title->alignment & Qt::AlignHCenter);
    EXPECT_EQ(left->rect, QRectF(9, 23, 95, 6));
    // Aligned to the band, the label ends at its right edge, 297 - 9 = 288, whatever its text.
    EXPECT_EQ(right->rect.right(), 288);
    EXPECT_TRUE(right->alignment & Qt::AlignRight);
}

TEST(ReportLayout, ABandTallerThanAnyPageIsPrintedOnceAndTheRestFollows) {
    Report r;
    r.page = PageSetup::custom(58, 80);
    r.page.margins = QMarginsF(5, 5, 5, 5);
    r.columnHeader.height = 5;
    r.detail.height = 5;
    r.detail.field(QStringLiteral("备注"), {0, 0, 48, 5}).setWordWrap();
    Table t({QStringLiteral("备注")});
    // Wrapped into 48 mm, this text needs more than the 70 mm between the margins, so no page
    // could hold the row.
    t.append({QString(400, QChar(u'字'))});
    t.append({QStringLiteral("短")});
    const Document d = layoutReport(r, t);
    // The tall row is placed once instead of being moved on from page to page without end, and the
    // short one follows on the next page.
    EXPECT_EQ(rowsPerPage(d), (std::vector<int>{1, 1}));
}

class DatasetReport : public test::DataTest {};

TEST_F(DatasetReport, ADatasetPrintsItsVisibleRowsAndAColumnItLacksPrintsEmpty) {
    for (const auto &[hour, card, name, amount] : {std::tuple{9, "001", "张三", 100.0}, std::tuple{10, "002", "李四", 50.5},
                                                   std::tuple{11, "003", "张小", 20.0}})
        test::insertRow(db(), QStringLiteral("会员充值"),
                        {{QStringLiteral("充值日期"), QDateTime(QDate(2026, 12, 21), QTime(hour, 0))},
                         {QStringLiteral("会员卡号"), QString::fromUtf8(card)},
                         {QStringLiteral("会员姓名"), QString::fromUtf8(name)},
                         {QStringLiteral("充值金额"), amount}});
    Dataset *ds = korvtDMForm->ADOQ_hycz;
    // The two parameters span the whole day, up to its last second, and are set before the dataset
    // is opened.
    ds->setParam(QStringLiteral("rq1"), QDateTime(QDate(2026, 12, 21), QTime(0, 0)));
    ds->setParam(QStringLiteral("rq2"), QDateTime(QDate(2026, 12, 21), QTime(23, 59, 59)));
    ds->open();
    // Set after opening, the filter narrows the rows already read to 张三 and 张小. The report must
    // follow what is visible, not what the query returned.
    ds->setFilter({{QStringLiteral("会员姓名"), QStringLiteral("张")}});

    Report r;
    r.detail.height = 6;
    r.detail.field(QStringLiteral("会员卡号"), {0, 0, 20, 6});
    // The query has no such column. The cell prints no text, but its frame is still drawn.
    r.detail.field(QStringLiteral("会员级别"), {20, 0, 20, 6}).setFrame(FrameAll);
    r.summary.height = 6;
    r.summary.sum(QStringLiteral("充值金额"), {0, 0, 20, 6});
    Document d = layoutReport(r, DatasetData(ds));
    // The later top-up comes first, in the dataset's order. The sum is 100 + 20; the 50.50 of the
    // hidden 李四 is not in it.
    EXPECT_EQ(d.pages[0].texts(), (QStringList{QStringLiteral("003"), QStringLiteral("001"), QStringLiteral("120.00")}));
    EXPECT_EQ(d.pages[0].items.size(), 5u);  // the missing column's boxes are still ruled

    // A closed dataset counts as one without rows, so only the sum of 0.00 is printed.
    ds->close();
    d = layoutReport(r, DatasetData(ds));
    EXPECT_EQ(d.pages[0].texts(), QStringList{QStringLiteral("0.00")});
}

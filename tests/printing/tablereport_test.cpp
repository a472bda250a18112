// The table report builder: what a short definition lays out.
#include "data/dataset.h"
#include "printing/layout.h"
#include "printing/tablereport.h"
#include "support/pages.h"

#include <gtest/gtest.h>

using namespace yoga;
using namespace yoga::printing;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }

// Wrapped lines are joined without a separator, so a text broken over several lines is found by
// its whole wording. The first match on the page wins, and null means there is none. The pointer
// leads into the page and is good only while the page lives unchanged.
const TextItem *textOf(const Page &p, const QString &text) {
    for (const PageItem &i : p.items)
        if (const auto *t = std::get_if<TextItem>(&i); t && t->lines.join(QString()) == text) return t;
    return nullptr;
}

// A ranking: the name, an item, a count and an amount; a long name now and then.
std::shared_ptr<Table> ranking(int n) {
    // Rows 0, 9, 18 and so on get the long name. Each row counts 2 and the amounts rise by 0.1, so
    // 3 rows sum to 6 and 0.60, and 100 rows to 200 and 505.00.
    auto t = std::make_shared<Table>(QStringList{S("教练姓名"), S("项目名称"), S("次数合计"), S("金额合计")});
    for (int i = 0; i < n; ++i)
        t->append({i % 9 ? S("李四") : S("欧阳长名字教练员（高级）兼私教主管"), S("普拉提"), 2, 0.1 * (i + 1)});
    return t;
}

TableReport rankingReport() {
    // The second column has width 0 and so takes what the other three leave. In the summary
    // under() ties an item to a column: the dashes name theirs, while the sums, given no name,
    // stand under the column they add up.
    return {.title = S("私教上课排行"),
            .columns = {{S("教练姓名"), {}, px(150)},
                        {S("项目名称"), {}, 0},
                        {S("次数合计"), {}, px(100), Mask::None, Qt::AlignRight},
                        {S("金额合计"), {}, px(100), Mask::Money, Qt::AlignRight}},
            .summary = {says(S("合    计")), says(S("--------")).under(S("项目名称")), sumOf(S("次数合计")).under(),
                        sumOf(S("金额合计")).under()}};
}
}  // namespace

TEST(TableReportBuilder, TitleLabelsAndCellsAsDefinedAndAShareForAColumnWithoutWidth) {
    Report r;
    // Building fills the report with its elements and returns the geometry of the cells, which is
    // checked before anything is laid out.
    const TableCells cells = buildTableReport(r, rankingReport());
    EXPECT_EQ(r.page.pageSize(), QSizeF(210, 297));
    const Element *title = r.find(S("QRLabel1"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, S("私教上课排行"));
    EXPECT_TRUE(title->font->bold());
    EXPECT_EQ(title->font->pointSize(), 16);
    // The definition names no labels, so these two come by default.
    ASSERT_TRUE(r.find(S("QRLabel2")) && r.find(S("QRLabel3")));
    EXPECT_TRUE(r.find(S("QRLabel3"))->alignment & Qt::AlignRight);
    // The cells share 190 mm, the 210 mm of the paper less 10 mm on either side. The fixed columns
    // take px(350) together and the open one gets the rest.
    const double widths[] = {px(150), 190 - px(350), px(100), px(100)};
    ASSERT_EQ(cells.width.size(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(cells.width[i], widths[i]);
    EXPECT_DOUBLE_EQ(cells.right(), 190);

    // Texts are set between building and layout: the labels must exist to be found, and the layout
    // must see the texts.
    r.find(S("QRLabel2"))->setText(S("统计日期：2026-12-01 至 2026-12-21"));
    r.find(S("QRLabel3"))->setText(S("打印时间：2026-12-21 10:30:00"));
    const Document d = layoutReport(r, *ranking(3));
    const Page &p = d.pages[0];
    const QStringList texts = p.texts();
    EXPECT_EQ(texts.mid(0, 3),
              (QStringList{S("私教上课排行"), S("统计日期：2026-12-01 至 2026-12-21"), S("打印时间：2026-12-21 10:30:00")}));
    // The sums under their columns, written as the columns write them.
    EXPECT_EQ(texts.mid(texts.size() - 4), (QStringList{S("合    计"), S("--------"), S("6"), S("0.60")}));
    // The 10 is the left margin and the 0.5 the distance kept between a text and the edge of its
    // cell, here at the right edge of the last column.
    EXPECT_DOUBLE_EQ(textOf(p, S("0.60"))->rect.right(), 10 + 190 - 0.5);
    EXPECT_DOUBLE_EQ(textOf(p, S("--------"))->rect.left(), 10 + px(150) + 0.5);
    // This is the amount of the third row, so a cell is checked here and not the sum.
    EXPECT_EQ(textOf(p, S("0.30"))->alignment & Qt::AlignRight, Qt::AlignRight);
}

TEST(TableReportBuilder, ASummaryLineOfTextsSumsAndLabelsFlowsWithoutOverprinting) {
    TableReport def = rankingReport();
    def.page = PageSetup::a4(Orientation::Landscape);
    def.labels = {S("QRLabel2")};
    // No item is tied to a column, so they follow one another along the line. as() gives the sum a
    // form of its own in place of the column's, and labelled() makes a named element whose text is
    // filled in later.
    def.summary = {says(S("次数合计：")), sumOf(S("次数合计")), says(S("金额合计：")),
                   sumOf(S("金额合计")).as(Mask::Yuan), says(S("汇总人数：")), labelled(S("QRLabel9"))};
    Report r;
    buildTableReport(r, def);
    // Naming the labels replaces the default pair, so only QRLabel2 is made.
    EXPECT_EQ(r.find(S("QRLabel3")), nullptr);
    r.find(S("QRLabel2"))->setText(S("统计日期：2026-12-01 至 2026-12-21"));
    r.find(S("QRLabel9"))->setText(S("100"));
    const Document d = layoutReport(r, *ranking(100));
    ASSERT_GE(d.pageCount(), 2);
    EXPECT_EQ(d.pageSize(), QSizeF(297, 210));
    for (int i = 0; i < d.pageCount(); ++i) EXPECT_EQ(test::pageFaults(d, i), QStringList()) << "page " << i + 1;
    const QStringList texts = d.pages.back().texts();
    // The sums cover the rows of all pages and not just the last one: 100 times 2 is 200, and 0.1
    // times 5050 is 505.
    EXPECT_EQ(texts.mid(texts.size() - 6), (QStringList{S("次数合计："), S("200"), S("金额合计："), S("505.00元"),
                                                         S("汇总人数："), S("100")}));
    // Long names wrap in their cells; every row still shows them whole.
    EXPECT_EQ(textOf(d.pages[0], S("欧阳长名字教练员（高级）兼私教主管"))->lines.size(), 2);
}

TEST(TableReportBuilder, NoLabelsAndNoSummaryLeaveThemOut) {
    TableReport def = rankingReport();
    def.labels.clear();
    def.summary.clear();
    Report r;
    buildTableReport(r, def);
    EXPECT_EQ(r.find(S("QRLabel2")), nullptr);
    EXPECT_FALSE(r.summary.present());
    // The table has neither rows nor columns. The headings come from the definition, so they are
    // still printed, and the exact comparison below would show anything extra.
    const Document d = layoutReport(r, Table());
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.pages[0].texts(), (QStringList{S("私教上课排行"), S("教练姓名"), S("项目名称"), S("次数合计"), S("金额合计")}));
}

// An amount column reads on paper as in the grids, whether its definition
// names a mask or not: "0.00" at the right of its cell, its sum too; other
// numbers and texts as they are stored.
TEST(TableReportBuilder, AnAmountColumnPrintsAsTheGridsShowIt) {
    Report r;
    // None of these columns names a mask or an alignment, so the form of the amounts has to come
    // from the builder.
    buildTableReport(r, {.title = S("衣柜出租记录"),
                         .columns = {{S("衣柜编号"), {}, px(80)},
                                     {S("租金"), {}, px(70)},
                                     {S("押金"), {}, px(70)},
                                     {S("数量"), {}, px(70)},
                                     {S("备注"), {}, 0}},
                         .summary = {says(S("租金合计：")), sumOf(S("租金")), sumOf(S("押金")).under()}});
    Table t({S("衣柜编号"), S("租金"), S("押金"), S("数量"), S("备注")});
    // The amounts are stored as double, int and qint64 on purpose, and the remark holds the text
    // 25.5, which must not turn into 25.50 as the rent does.
    t.append({S("A01"), 25.5, 50, 2.5, S("25.5")});
    t.append({S("A02"), qint64(30), -50, 1, QString()});
    const Document d = layoutReport(r, t);
    const Page &p = d.pages[0];
    const QStringList texts = p.texts();
    for (const char *column : {"租金", "押金", "数量", "备注"}) {
        SCOPED_TRACE(column);
        // The expected text is taken from the function the grids use, so paper and screen are
        // compared directly.
        const QVariant v = t.value(0, S(column));
        EXPECT_TRUE(texts.contains(DatasetModel::displayText(S(column), v, false)));
    }
    EXPECT_TRUE(texts.contains(S("25.50")) && texts.contains(S("30.00")) && texts.contains(S("-50.00")));
    EXPECT_TRUE(texts.contains(S("2.5")) && texts.contains(S("25.5")));  // a quantity, a remark
    // The rents add up to 25.5 + 30 = 55.50. The deposits cancel out, 50 - 50, and the zero is
    // printed as 0.00 and not left blank.
    EXPECT_EQ(texts.mid(texts.size() - 3), (QStringList{S("租金合计："), S("55.50"), S("0.00")}));
    for (const char *amount : {"25.50", "-50.00"}) EXPECT_EQ(textOf(p, S(amount))->alignment & Qt::AlignRight, Qt::AlignRight);
    // No row holds a zero amount, so this text can only be the sum.
    EXPECT_EQ(textOf(p, S("0.00"))->alignment & Qt::AlignRight, Qt::AlignRight);  // the sum under its column
    EXPECT_EQ(textOf(p, S("A01"))->alignment & Qt::AlignLeft, Qt::AlignLeft);
    EXPECT_EQ(test::pageFaults(d, 0), QStringList());
}

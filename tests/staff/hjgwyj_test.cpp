// The staff performance window: its five pages' lists, rankings and charts
// over a small club, each ranking checked against its detail list person by
// person, and the reports and charts it prints.
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "printing/chart.h"
#include "printing/paskpreview.h"
#include "printing/render.h"
#include "staff/hjgwyj.h"
#include "staff/hjgwyjphreport.h"
#include "staff/jlskmxreport.h"
#include "support/pages.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>

using namespace yoga;

namespace {
// The literals here are UTF-8 Chinese names, used both as table and column names and as data, so
// they are decoded explicitly.
QString q(const char *s) { return QString::fromUtf8(s); }
// The year is fixed at 2026, and an omitted time means midnight. That suits both the plain dates
// of the purchases and lessons and the timed rows.
QDateTime at(int month, int day, int h = 0, int m = 0, int s = 0) {
    return QDateTime(QDate(2026, month, day), QTime(h, m, s));
}
}  // namespace

// Pages are numbered from 0, and the object names follow from the number: page p has its detail
// list in DBGrid 2p+1, its ranking in DBGrid 2p+2, its chart in DBChart p+1, its tab in TabSheet
// p+1 and its dates in DateEdit 2p+1 and 2p+2. The helpers build these names as strings, so
// renaming a widget breaks them at run time and not at compile time.
class Performance : public test::WindowTest {
protected:
    // The base class must be set up first, because the inserts below go through db(). Today is
    // 2026-12-21 in these tests, and the window opens on the 30 days up to it, so rows from
    // 2026-11-21 on fall in the default range. The figures expected in the tests below are sums of
    // these rows, so changing one here changes them too.
    void SetUp() override {
        WindowTest::SetUp();
        test::addStaff(db(), q("王顾问"), q("会籍顾问"));
        test::addStaff(db(), q("李顾问"), q("会籍顾问"));
        test::addStaff(db(), q("赵离职"), q("会籍顾问"), q("离职"));
        test::addStaff(db(), q("张教练"), q("教练"));
        test::addStaff(db(), q("陈教练"), q("教练"));
        test::addStaff(db(), q("刘其它"), q("教练"), q("其它"));
        test::addStaff(db(), q("O'Neil"), q("教练"));
        test::insertRow(db(), q("私教项目"), {{q("项目编号"), q("01")}, {q("项目名称"), q("瑜伽私教")}, {q("项目单价"), 200}});
        test::insertRow(db(), q("私教项目"), {{q("项目编号"), q("02")}, {q("项目名称"), q("普拉提")}, {q("项目单价"), 300}});

        const auto member = [&](const char *card, const QDateTime &joined, const char *consultant, double price) {
            test::addMember(db(), q(card),
                            {{q("加入时间"), joined}, {q("会籍顾问"), q(consultant)}, {q("售价"), price},
                             {q("会员类型"), q("年卡")}});
        };
        // Over the default range 王顾问 has M1, M2 and M7, so 3000 + 1000 + 100 = 4100 from three
        // members. 李顾问 has 900 from M3 alone, since M6 joined too early, and 赵离职 has 700.
        member("M1", at(12, 1), "王顾问", 3000);
        member("M2", at(12, 5), "王顾问", 1000);
        member("M3", at(12, 10), "李顾问", 900);
        member("M4", at(12, 10), "", 500);  // no consultant: on no page 1
        member("M5", at(12, 10), "赵离职", 700);  // left since: still his sale
        member("M6", at(10, 1), "李顾问", 800);  // before the range
        member("M7", at(12, 21, 15), "王顾问", 100);  // stamped with a time on the last day

        const auto purchase = [&](const QDateTime &day, const char *coach, const char *item, double price, int n) {
            test::insertRow(db(), q("购买私教"),
                            {{q("购买日期"), day}, {q("会员卡号"), q("M1")}, {q("会员姓名"), q("会员M1")},
                             {q("教练姓名"), q(coach)}, {q("项目名称"), q(item)}, {q("单价"), price}, {q("数量"), n},
                             {q("剩余数量"), n}, {q("总金额"), price * n}, {q("状态"), q("购买")}});
        };
        // 张教练 sold 10 × 200 + 5 × 300 = 3500 over two items, which lets a test tell a ranking per
        // coach from one narrowed to an item. 陈教练 has 2000 in the range; his November purchase
        // would add 19800 if the start date were ignored.
        purchase(at(12, 2), "张教练", "瑜伽私教", 200, 10);
        purchase(at(12, 3), "张教练", "普拉提", 300, 5);
        purchase(at(12, 4), "陈教练", "瑜伽私教", 200, 10);
        purchase(at(11, 1), "陈教练", "瑜伽私教", 200, 99);  // before the range
        purchase(at(12, 21), "O'Neil", "普拉提", 300, 1);

        const auto lesson = [&](const QDateTime &day, const char *coach, const char *item, int n) {
            test::insertRow(db(), q("私教消费"),
                            {{q("消费日期"), day}, {q("会员卡号"), q("M1")}, {q("会员姓名"), q("会员M1")},
                             {q("消费数量"), n}, {q("教练"), q(coach)}, {q("项目名称"), q(item)}});
        };
        // 张教练 gave 1 + 2 = 3 lessons of 瑜伽私教 and 1 of 普拉提. A ranking per coach and item therefore
        // shows him twice, with 3 and 1, while a chart per coach shows one bar of 4.
        lesson(at(12, 5), "张教练", "瑜伽私教", 1);
        lesson(at(12, 6), "张教练", "瑜伽私教", 2);
        lesson(at(12, 7), "张教练", "普拉提", 1);
        lesson(at(12, 8), "陈教练", "瑜伽私教", 3);
        lesson(at(12, 21), "O'Neil", "普拉提", 1);

        // The time is stored as text with seconds, where the other tables here are given a
        // QDateTime. The detail report prints it in this same form.
        const auto visit = [&](const char *when, const char *coach) {
            test::insertRow(db(), q("会员登记"),
                            {{q("会员卡号"), q("M1")}, {q("会员姓名"), q("会员M1")}, {q("教练姓名"), q(coach)},
                             {q("上课次数"), 1}, {q("登记时间"), q(when)}});
        };
        visit("2026-11-30 23:59:59", "张教练");  // the day before the month
        visit("2026-12-01 00:00:00", "张教练");
        visit("2026-12-15 09:00:00", "张教练");
        visit("2026-12-20 10:00:00", "");  // without a coach
        visit("2026-12-31 23:59:59", "陈教练");  // the last second of the month

        const auto sale = [&](const QDateTime &when, const char *name, double price, double n, double discount,
                              const char *staff) {
            // The total is rounded to cents before it is stored, so binary fractions from the
            // discount cannot reach the comparisons: 150 × 2 at 0.9 is stored as 270.
            test::insertRow(db(), q("会员消费"),
                            {{q("消费日期"), when}, {q("会员卡号"), q("M1")}, {q("会员姓名"), q("会员M1")},
                             {q("商品名称"), q(name)}, {q("单价"), price}, {q("数量"), n}, {q("折扣率"), discount},
                             {q("总金额"), std::round(price * n * discount * 100) / 100}, {q("服务员工"), q(staff)}});
        };
        sale(at(12, 10, 10), "按摩", 150, 2, 0.9, "张教练");
        sale(at(12, 11, 11), "拉伸", 100, 1, 1, "陈教练");
        sale(at(12, 12, 12), "瑜伽垫", 120, 1, 1, "");  // goods, nobody served
        sale(at(12, 21, 18), "按摩", 150, 1, 1, "O'Neil");
    }

    // The ranking's rows as "name=value" (and the count for page 1).
    static QStringList rankingOf(int page, const char *value) {
        QStringList out;
        // The page must be 0 to 4, as the grid is looked up by its number. The name is taken from
        // the ranking's first column by position, because that column is a consultant, a coach or
        // a server depending on the page. The figure is taken by its column name.
        const Dataset *ds = hjgwyjForm->findChild<ui::DBGrid *>(QStringLiteral("DBGrid%1").arg(2 * page + 2))->dataset();
        for (int i = 0; i < ds->rowCount(); ++i)
            out << ds->row(i).at(0).toString() + q("=") + ds->row(i).value(q(value)).toString();
        return out;
    }
    static QStringList marksOf(const printing::Chart *chart) {
        QStringList out;
        // QString::number keeps six significant digits, so whole figures below a million come out
        // plain, as in 王顾问=4100. Larger ones would turn into exponent form and no longer match.
        for (const printing::ChartMark &m : chart->marks()) out << m.label + q("=") + QString::number(m.value);
        return out;
    }
    // This sets the two dates and runs no query. The lists keep their old rows until the caller
    // queries the page, which the printing test depends on.
    static void range(int page, const QDate &from, const QDate &to) {
        ui::setDate(hjgwyjForm->findChild<QDateEdit *>(QStringLiteral("DateEdit%1").arg(2 * page + 1)), from);
        ui::setDate(hjgwyjForm->findChild<QDateEdit *>(QStringLiteral("DateEdit%1").arg(2 * page + 2)), to);
    }
};

// The checks run inside the hook while the window is up, so the hook has to be registered before
// the menu action is triggered. The flag is tested afterwards because a window that never appeared
// would skip the expectations in the hook without failing.
TEST_F(Performance, OpenedFromTheMenuEveryListIsEmptyAndTheNameListsHoldTheStaffInService) {
    bool shown = false;
    test::whenShown(q("hjgwyjForm"), [&](QWidget *) {
        shown = true;
        ThjgwyjForm *f = hjgwyjForm;
        for (QComboBox *names : {f->ComboBox1, f->ComboBox2, f->ComboBox4, f->ComboBox6, f->ComboBox7}) {
            QStringList entries;
            for (int i = 0; i < names->count(); ++i) entries << names->itemText(i);
            // All five name lists hold the same people in the order they were added, consultants
            // and coaches together, whatever the page is about. 赵离职 and 刘其它 are missing because of
            // their states 离职 and 其它.
            EXPECT_EQ(entries, (QStringList{q("所有人员"), q("王顾问"), q("李顾问"), q("张教练"), q("陈教练"), q("O'Neil")}));
            EXPECT_EQ(names->currentIndex(), 0);
        }
        for (QComboBox *items : {f->ComboBox3, f->ComboBox5}) {
            // Three entries are the one for all items and the two items the fixture adds.
            EXPECT_EQ(items->count(), 3);
            EXPECT_EQ(items->currentText(), q("所有项目"));
        }
        for (QDateEdit *from : {f->DateEdit1, f->DateEdit3, f->DateEdit5, f->DateEdit7, f->DateEdit9})
            EXPECT_EQ(ui::dateOf(from), test::kToday.addDays(-30));
        for (QDateEdit *to : {f->DateEdit2, f->DateEdit4, f->DateEdit6, f->DateEdit8, f->DateEdit10})
            EXPECT_EQ(ui::dateOf(to), test::kToday);
        // The fixture has rows inside the default range, so a count of zero shows that opening the
        // window runs no search for it. The datasets must still be open with their columns, or the
        // grids would have no headings to show.
        for (int g = 1; g <= 10; ++g) {
            const Dataset *ds = f->findChild<ui::DBGrid *>(QStringLiteral("DBGrid%1").arg(g))->dataset();
            EXPECT_TRUE(ds->isOpen()) << g;
            EXPECT_GT(ds->columnCount(), 0) << g;
            EXPECT_EQ(ds->rowCount(), 0) << g;
        }
        EXPECT_EQ(f->DBGrid1->columnWidth(3), 134);
        EXPECT_TRUE(f->DBChart3->marks().isEmpty());
        EXPECT_EQ(f->PageControl1->currentIndex(), 0);
        EXPECT_EQ(f->PageControl1->tabText(3), q("健身教练上课情况"));
        EXPECT_EQ(f->PageControl2->tabText(2), q("图表表示"));
        // This click comes last because the checks above need the open datasets. Once the window
        // is gone, the two datasets looked at after the trigger must be closed.
        f->SpeedButton12->click();
    });
    mainForm->N28->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(korvtDMForm->ADOQ_jlskmx->isOpen());
    EXPECT_FALSE(korvtDMForm->ADOQ_yjph->isOpen());
}

// Every page's ranking, read by its one grouped query, against the detail
// list summed person by person with that person chosen.
TEST_F(Performance, EachPersonsRankingAndBarAreTheSumOfTheirDetailRows) {
    ThjgwyjForm *f = hjgwyjForm;
    f->prepare();
    // This pairs a ranking column with the detail column it must equal when summed. Page 1's head
    // count has no such column, so there the detail rows themselves are counted.
    struct Figure {
        const char *detail;   // summed over the detail rows; nullptr: the rows counted
        const char *ranking;  // the ranking's column
    };
    // The chart draws one of the ranking's figures, named by chartValue. The list allStaff is
    // compared item by item, so it fixes the order of the rows as well as their values.
    struct PageCase {
        int page;
        QVector<Figure> figures;
        const char *chartValue;
        QStringList allStaff;  // the ranking with every person, "name=chartValue"
    };
    // Page 1 expects the highest amount first: 4100, 900, 700. The other pages expect order by
    // name, as page 2 shows with 300, 3500, 2000. Page 3 lists 张教练 twice, with 1 for 普拉提 and 3 for
    // 瑜伽私教. Page 4 starts with the check-in that has no coach, under an empty name. Page 5 leaves
    // out the mat that nobody served.
    const PageCase cases[] = {
        {0, {{nullptr, "人数合计"}, {"交费金额", "金额合计"}}, "金额合计",
         {q("王顾问=4100"), q("李顾问=900"), q("赵离职=700")}},
        {1, {{"购买次数", "次数合计"}, {"总金额", "金额合计"}}, "金额合计",
         {q("O'Neil=300"), q("张教练=3500"), q("陈教练=2000")}},
        {2, {{"上课次数", "次数合计"}}, "次数合计",
         {q("O'Neil=1"), q("张教练=1"), q("张教练=3"), q("陈教练=3")}},
        {3, {{"上课次数", "次数合计"}}, "次数合计", {q("=1"), q("张教练=3")}},
        {4, {{"数量", "服务数量"}, {"总金额", "金额合计"}}, "金额合计",
         {q("O'Neil=150"), q("张教练=270"), q("陈教练=100")}},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.page);
        // The person list has to be the first combo box found in the tab. Pages 2 and 3 have an
        // item list as well, which stays on all items throughout this test, so detail and ranking
        // cover the same rows.
        QComboBox *names = f->findChild<QWidget *>(QStringLiteral("TabSheet%1").arg(c.page + 1))->findChildren<QComboBox *>().first();
        names->setCurrentIndex(0);
        ASSERT_TRUE(f->query(c.page));
        EXPECT_EQ(rankingOf(c.page, c.chartValue), c.allStaff);
        const auto *chart = f->findChild<printing::Chart *>(QStringLiteral("DBChart%1").arg(c.page + 1));
        // lessons are counted in whole steps, money keeps its decimals
        EXPECT_EQ(chart->definition().values,
                  c.chartValue == std::string("次数合计") ? printing::BarValues::Counts : printing::BarValues::Amounts);
        // The sum of the bars with everybody chosen is kept here, because the chart is redrawn for
        // one person at a time below.
        double total = 0;
        for (const printing::ChartMark &m : chart->marks()) total += m.value;

        const ui::DBGrid *detailGrid = f->findChild<ui::DBGrid *>(QStringLiteral("DBGrid%1").arg(2 * c.page + 1));
        const ui::DBGrid *rankingGrid = f->findChild<ui::DBGrid *>(QStringLiteral("DBGrid%1").arg(2 * c.page + 2));
        double perPerson = 0;
        // Entry 0 stands for everybody and is skipped. People with nothing on a page, such as a
        // coach on page 1, still go through the loop and must give 0 in the detail, the ranking
        // and the chart alike.
        for (int i = 1; i < names->count(); ++i) {
            const QString name = names->itemText(i);
            SCOPED_TRACE(name.toStdString());
            names->setCurrentIndex(i);
            ASSERT_TRUE(f->query(c.page));
            Dataset *detail = detailGrid->dataset();
            // The whole list has to be loaded before it is summed, or the comparison could rest on
            // a part of it.
            detail->fetchAll();
            const Dataset *ranking = rankingGrid->dataset();
            for (int r = 0; r < ranking->rowCount(); ++r) EXPECT_EQ(ranking->row(r).at(0).toString(), name);
            for (const Figure &fig : c.figures) {
                double fromDetail = 0, fromRanking = 0;
                for (int r = 0; r < detail->rowCount(); ++r)
                    fromDetail += fig.detail ? detail->row(r).real(q(fig.detail)) : 1;
                // One person can have several ranking rows, so they are summed too. For 张教练 on
                // page 3 the ranking's 1 + 3 must equal the detail's 1 + 2 + 1.
                for (int r = 0; r < ranking->rowCount(); ++r) fromRanking += ranking->row(r).real(q(fig.ranking));
                EXPECT_DOUBLE_EQ(fromRanking, fromDetail) << fig.ranking;
            }
            double bar = 0;
            for (const printing::ChartMark &m : chart->marks()) {
                EXPECT_EQ(m.label, name);
                bar += m.value;
            }
            perPerson += bar;
        }
        // The people in service are not all the ranking holds: those who left,
        // and check-ins without a coach, are in the whole ranking only.
        const double others = c.page == 0 ? 700 : c.page == 3 ? 1 : 0;
        // On page 1 the people in the list make 4100 + 900 = 5000, and the 700 of 赵离职 completes
        // the 5700 of the full chart. On page 4 it is 3 plus the one check-in without a coach.
        EXPECT_DOUBLE_EQ(perPerson + others, total);
    }
}

TEST_F(Performance, TheItemNarrowsWhatIsPerItemAndThePageFourMonthCountsItsLastSecond) {
    ThjgwyjForm *f = hjgwyjForm;
    f->prepare();
    // Page 2: the item narrows the detail, not the ranking or its chart, which are per coach.
    f->ComboBox3->setCurrentText(q("普拉提"));
    ASSERT_TRUE(f->query(1));
    // The later purchase comes first: O'Neil's of the 21st, then 张教练's of the 3rd. His 瑜伽私教
    // purchase is gone from the detail, yet the ranking below still counts it in his 3500.
    EXPECT_EQ(test::shownValues(*korvtDMForm->ADOQ_sjxsmx, q("教练姓名")), (QStringList{q("O'Neil"), q("张教练")}));
    EXPECT_EQ(rankingOf(1, "金额合计"), (QStringList{q("O'Neil=300"), q("张教练=3500"), q("陈教练=2000")}));

    // Page 3: the ranking follows coach and item; the chart is per coach and follows the coach only.
    f->ComboBox4->setCurrentText(q("张教练"));
    f->ComboBox5->setCurrentText(q("瑜伽私教"));
    ASSERT_TRUE(f->query(2));
    EXPECT_EQ(test::shownValues(*korvtDMForm->ADOQ_sjskmx, q("上课次数")), (QStringList{q("2"), q("1")}));
    EXPECT_EQ(rankingOf(2, "次数合计"), QStringList{q("张教练=3")});
    // The bar is 3 lessons of 瑜伽私教 and 1 of 普拉提, though the chosen item leaves just the 3 in the
    // ranking.
    EXPECT_EQ(marksOf(f->DBChart3), QStringList{q("张教练=4")});
    f->ComboBox4->setCurrentIndex(0);
    ASSERT_TRUE(f->query(2));
    // The item is still 瑜伽私教 here. O'Neil gave nothing but 普拉提 and has a bar all the same, which
    // shows the chart takes no notice of the item.
    EXPECT_EQ(marksOf(f->DBChart3), (QStringList{q("O'Neil=1"), q("张教练=4"), q("陈教练=3")}));

    // Page 4 over December: the first second and the last one are in, the day before is not.
    range(3, QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_TRUE(f->query(3));
    // 张教练 drops from 3 to 2 as the check-in of November 30 falls out. 陈教练 comes in with the one at
    // 23:59:59 on the 31st, which lies after the default range.
    EXPECT_EQ(rankingOf(3, "次数合计"), (QStringList{q("=1"), q("张教练=2"), q("陈教练=1")}));
    EXPECT_EQ(marksOf(f->DBChart4), (QStringList{q("=1"), q("张教练=2"), q("陈教练=1")}));

    // Page 1 from a day to the same day: that day's members with a consultant.
    range(0, QDate(2026, 12, 10), QDate(2026, 12, 10));
    ASSERT_TRUE(f->query(0));
    QStringList joined = test::shownValues(*korvtDMForm->ADOQ_yjmx, q("会员卡号"));
    // M3 and M5 joined at the same moment, so their order in the list is not settled and is sorted
    // out of the comparison. M4 joined then too and is missing for want of a consultant.
    joined.sort();
    EXPECT_EQ(joined, (QStringList{q("M3"), q("M5")}));

    // A name with a quote matches itself only.
    f->ComboBox7->setCurrentText(q("O'Neil"));
    ASSERT_TRUE(f->query(4));
    EXPECT_EQ(rankingOf(4, "金额合计"), QStringList{q("O'Neil=150")});
    EXPECT_EQ(test::shownValues(*korvtDMForm->ADOQ_ygfwmx, q("服务名称")), QStringList{q("按摩")});

    // An impossible range is refused and the page keeps what it showed.
    test::MessageBoxes boxes;
    range(3, QDate(2026, 12, 31), QDate(2026, 12, 1));
    EXPECT_FALSE(f->query(3));
    EXPECT_EQ(boxes.texts, QStringList{q("开始日期不能大于结束日期！")});
    EXPECT_EQ(rankingOf(3, "次数合计").size(), 3);
    EXPECT_EQ(f->DBChart4->marks().size(), 3);
}

TEST_F(Performance, TheDetailTheRankingAndTheChartArePrintedWithTheDatesAsTyped) {
    ThjgwyjForm *f = hjgwyjForm;
    f->prepare();
    range(3, QDate(2026, 12, 1), QDate(2026, 12, 31));
    f->BitBtn4->click();
    // No query follows this change, so the list still holds December's rows while the date fields
    // say something else. The report takes its rows from the first and its heading from the
    // second.
    range(3, QDate(2026, 12, 2), QDate(2026, 12, 30));  // changed after the query

    printing::Document detail;
    // The report is captured while the preview is up, and closing the preview then lets the
    // printing click finish.
    test::whenShown(q("PaskPreview"), [&](QWidget *w) {
        detail = jlskmxreportForm->QuickRep1->prepare();
        w->close();
    });
    f->PageControl5->setCurrentIndex(0);
    f->SpeedButton10->click();
    ASSERT_EQ(detail.pageCount(), 1);
    // Four rows are the December check-ins; the fifth row of the fixture is from November 30. The
    // one at 23:59:59 on the 31st is printed as well, although the heading ends on the 30th.
    EXPECT_EQ(detail.pages[0].rows(), 4);
    EXPECT_EQ(jlskmxreportForm->QRLabel2->text, q("统计日期：2026-12-02 至 2026-12-30"));
    EXPECT_EQ(jlskmxreportForm->QRLabel3->text, q("打印时间：2026-12-21 10:30:00"));
    EXPECT_TRUE(detail.pages[0].texts().contains(q("次数合计：")));
    EXPECT_TRUE(detail.pages[0].texts().contains(q("2026-12-31 23:59:59")));

    f->BitBtn1->click();
    printing::Document ranking;
    test::whenShown(q("PaskPreview"), [&](QWidget *w) {
        ranking = hjgwyjphreportForm->QuickRep1->prepare();
        w->close();
    });
    // The inner tabs decide what the print button prints: index 1 is the ranking and index 2,
    // further down, the chart.
    f->PageControl2->setCurrentIndex(1);
    f->SpeedButton1->click();
    ASSERT_EQ(ranking.pageCount(), 1);
    EXPECT_EQ(ranking.pages[0].rows(), 3);
    const QStringList texts = ranking.pages[0].texts();
    EXPECT_TRUE(texts.contains(q("会籍顾问业绩排行")));
    EXPECT_TRUE(texts.contains(q("合    计")));
    // The total line counts 3 + 1 + 1 members and sums 4100 + 900 + 700.
    EXPECT_TRUE(texts.contains(q("5")));        // members
    EXPECT_TRUE(texts.contains(q("5700.00")));  // their prices
    EXPECT_TRUE(test::pageFaults(ranking, 0).isEmpty()) << test::pageFaults(ranking, 0).join('\n').toStdString();
    const QString pdf = folder->file(q("ranking.pdf"));
    // An empty string means the PDF was written; otherwise the result would appear in the failure
    // message.
    EXPECT_EQ(printing::writePdf(ranking, pdf), QString());
    EXPECT_EQ(test::pdfPages(pdf), 1);

    bool chartShown = false;
    test::whenShown(q("PaskPreview"), [&](QWidget *w) {
        auto *p = qobject_cast<TPaskPreview *>(w);
        // The cast gives null for a window of another class, which leaves the flag false and does
        // not crash.
        chartShown = p && p->document().pageCount() == 1;
        w->close();
    });
    f->PageControl2->setCurrentIndex(2);
    f->SpeedButton1->click();
    EXPECT_TRUE(chartShown);
    EXPECT_EQ(marksOf(f->DBChart1), (QStringList{q("王顾问=4100"), q("李顾问=900"), q("赵离职=700")}));
}

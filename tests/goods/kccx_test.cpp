// The stock query: the counted goods with their stock, narrowed by category
// and name; one goods' journal of every kind between two days; the report.
#include "app/mainwindow.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "goods/kccx.h"
#include "goods/kccxreport.h"
#include "goods/kcxxqk.h"
#include "goods/stockjournal.h"
#include "printing/render.h"
#include "support/pages.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// A1's journal, one row of every kind, from the last day of November to today.
void bookA1(Db &db) {
    // Quantities and amounts are given above zero for every kind; the kind alone decides the
    // direction. The stock ends at 4 + 10 − 3 + 1 − 2 − 1 + 1 − 1 = 9, and the sold total at 3 − 1
    // + 1 = 3.
    struct Move {
        StockKind kind;
        QDate day;
        double quantity, price, discount, amount;
    };
    const Move moves[] = {
        {StockKind::Purchase, {2026, 11, 30}, 4, 3, 1, 12},
        {StockKind::Purchase, {2026, 12, 1}, 10, 3, 1, 30},
        {StockKind::Sale, {2026, 12, 5}, 3, 30, 0.9, 81},
        {StockKind::SaleReturn, {2026, 12, 6}, 1, 30, 0.9, 27},
        {StockKind::PurchaseReturn, {2026, 12, 10}, 2, 4, 1, 8},
        {StockKind::Exchange, {2026, 12, 15}, 1, 0, 1, 0},
        {StockKind::ExchangeDeleted, {2026, 12, 20}, 1, 0, 1, 0},
        {StockKind::Sale, {2026, 12, 21}, 1, 30, 1, 30},
    };
    for (const Move &m : moves)
        BookStock(db, m.kind, {q("A1"), q("瑜伽垫"), q("张"), m.price, m.quantity, m.discount, m.amount}, m.day, q("店长"));
}

// Reads through the grid's cells, not the dataset's values, so the expected texts also fix the
// display: prices and amounts with two decimals, quantities without padding.
QStringList journalShown(ui::DBGrid *g) {
    QStringList out;
    for (int i = 0; i < g->dataset()->rowCount(); ++i)
        out << g->cellText(i, q("日期")) + q(" ") + g->cellText(i, q("状态说明")) + q(" ") + g->cellText(i, q("单价")) +
                   q(" ") + g->cellText(i, q("数量")) + q(" ") + g->cellText(i, q("总金额"));
    return out;
}
}  // namespace

class StockQuery : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A1 starts at zero and must exist before its journal is booked, so that the 9 found later
        // comes from the bookings alone.
        test::addGoods(db(), q("A1"), 0, {{q("商品名称"), q("瑜伽垫")}, {q("单位"), q("张")}, {q("商品类别"), q("器材")}});
        test::addGoods(db(), q("B1"), -2.5, {{q("商品名称"), q("矿泉水")}, {q("商品类别"), q("饮料")}, {q("销售总数"), 40}});
        // A quote and a percent sign in the name and an underscore in the category: characters
        // that would break or widen a search pasted into SQL or LIKE unescaped.
        test::addGoods(db(), q("C1"), 1, {{q("商品名称"), q("瑜伽砖'%")}, {q("商品类别"), q("器材_旧")}});
        // The stock of 99 is there to be noticed: if the flag were ignored, this service would
        // appear in the list and raise the report's total.
        test::addGoods(db(), q("S1"), 99, {{q("商品名称"), q("私教课")}, {q("是否计库存"), false}});
        bookA1(db());
    }
};

TEST_F(StockQuery, TheCountedGoodsNarrowedByCategoryAndName) {
    bool shown = false;
    QStringList seen;
    test::whenShown(q("kccxForm"), [&](QWidget *) {
        shown = true;
        TkccxForm *w = kccxForm;
        struct Case {
            const char *category, *name;
            QStringList codes;
        };
        // Both fields must match: B1 has the category 饮料 and A1 the name part 垫, yet together they
        // find nothing. A lone underscore finds only C1, whose category contains one; as a
        // wildcard it would find all three goods.
        const Case cases[] = {
            {"", "", {q("A1"), q("B1"), q("C1")}},  // never the service, whatever its stock
            {" 器材 ", "", {q("A1"), q("C1")}},
            {"器材", "砖'%", {q("C1")}},
            {"_", "", {q("C1")}},
            {"饮料", "垫", {}},
            {"", "私教", {}},
        };
        // The cases share one open form, so each search also has to replace the filter of the one
        // before.
        for (const Case &c : cases) {
            w->Edit1->setText(q(c.category));
            w->Edit2->setText(q(c.name));
            w->BitBtn1->click();
            EXPECT_EQ(test::shownValues(*w->ADODS_kccx, q("商品编号")), c.codes) << c.category << "/" << c.name;
        }
        // The last case left the list empty; the fields are cleared and the search run again so
        // that there are rows to read the stock from.
        w->Edit1->clear();
        w->Edit2->clear();
        w->BitBtn1->click();
        seen << w->DBGrid1->cellText(0, q("库存量")) << w->DBGrid1->cellText(1, q("库存量"));
        w->SpeedButton4->click();
    });
    mainForm->runNavigation(q("商品库存查询"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(seen, (QStringList{q("9"), q("-2.5")}));  // A1 as its journal left it; B1 below zero
    EXPECT_FALSE(kccxForm->ADODS_kccx->isOpen());
    EXPECT_FALSE(kccxForm->ADODS_kccx->filtered());
}

TEST_F(StockQuery, TheDetailListsEveryKindInTheOrderWritten) {
    QStringList rows, labels;
    // Two hooks, one inside the other: the detail opens from the button of the stock query, so its
    // hook is set while that form is up and before the click. Texts are gathered inside and
    // compared once both are closed.
    test::whenShown(q("kccxForm"), [&](QWidget *) {
        // The list is in order of code, so the first record is A1; the detail opens for the record
        // selected.
        kccxForm->DBGrid1->selectRecord(0);
        test::whenShown(q("kcxxqkForm"), [&](QWidget *) {
            TkcxxqkForm *d = kcxxqkForm;
            labels << d->Label7->text() << d->Label8->text() << d->Label9->text() << d->Label10->text()
                   << ui::dateOf(d->DateEdit1).toString(Qt::ISODate) << ui::dateOf(d->DateEdit2).toString(Qt::ISODate);
            rows = journalShown(d->DBGrid1);
            // Narrowed to today, the journal holds only the last sale. That is why this sale
            // stands twice in a row in the expected list.
            ui::setDate(d->DateEdit1, QDate(2026, 12, 21));
            d->BitBtn1->click();
            rows << journalShown(d->DBGrid1);
            ui::setDate(d->DateEdit1, QDate(2026, 12, 22));  // after the end: nothing
            d->BitBtn1->click();
            rows << QString::number(d->DBGrid1->dataset()->rowCount());
            d->reject();
        });
        kccxForm->SpeedButton1->click();
        kccxForm->reject();
    });
    showStockQuery();
    EXPECT_EQ(labels, (QStringList{q("A1"), q("瑜伽垫"), q("张"), q("9"), q("2026-12-01"), q("2026-12-21")}));
    // The purchase of 30 November lies before the range and is missing. A sale shows quantity and
    // amount below zero, while a purchase return shows −2 beside an amount of 8.00 above zero.
    EXPECT_EQ(rows, (QStringList{q("2026-12-01 采购进货 3.00 10 30.00"), q("2026-12-05 商品销售 30.00 -3 -81.00"),
                                 q("2026-12-06 商品退货 30.00 1 27.00"), q("2026-12-10 采购退货 4.00 -2 8.00"),
                                 q("2026-12-15 兑换商品 0.00 -1 0.00"), q("2026-12-20 兑换商品删除 0.00 1 0.00"),
                                 q("2026-12-21 商品销售 30.00 -1 -30.00"), q("2026-12-21 商品销售 30.00 -1 -30.00"),
                                 q("0")}));
    EXPECT_FALSE(kcxxqkForm->ADOQ_kcmx->isOpen());

    // opened on the first of a month: that day's rows only
    Clock::set(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
    kccxForm->prepare();
    kccxForm->DBGrid1->selectRecord(0);
    // Called directly, without showing a window. The record is dereferenced, so a row has to be
    // selected first.
    kcxxqkForm->prepare(*kccxForm->DBGrid1->currentRecord());
    EXPECT_EQ(journalShown(kcxxqkForm->DBGrid1), QStringList{q("2026-12-01 采购进货 3.00 10 30.00")});
}

TEST_F(StockQuery, TheReportPrintsTheListAsShownWithItsTotals) {
    std::vector<printing::Document> docs;
    test::whenShown(q("kccxForm"), [&](QWidget *) {
        for (const char *category : {"", "器材"}) {
            kccxForm->Edit1->setText(q(category));
            kccxForm->BitBtn1->click();
            // Set anew in each round, before the click that opens the preview.
            test::whenShown(q("PaskPreview"), [&](QWidget *w) {
                docs.push_back(kccxreportForm->QuickRep1->prepare());
                w->close();
            });
            kccxForm->SpeedButton3->click();
        }
        kccxForm->reject();
    });
    showStockQuery();
    ASSERT_EQ(docs.size(), 2u);
    ASSERT_EQ(docs[0].pageCount(), 1);
    EXPECT_EQ(docs[0].pages[0].rows(), 3);
    const QStringList all = docs[0].pages[0].texts();
    for (const char *text : {"库存查询报表", "商品编号", "库存量", "销售总数", "预售单价", "合计：", "-2.5"})
        EXPECT_TRUE(all.contains(q(text))) << text;
    EXPECT_TRUE(all.contains(q("7.5")));  // 9 − 2.5 + 1: a negative stock enters the total
    EXPECT_TRUE(all.contains(q("43")));   // sold: 3 + 40 − 1 + 1
    EXPECT_TRUE(test::pageFaults(docs[0], 0).isEmpty()) << test::pageFaults(docs[0], 0).join(q("; ")).toStdString();
    // The second report follows the narrowed list: A1 with 9 and C1 with 1, which makes the 10
    // checked next.
    EXPECT_EQ(docs[1].pages[0].rows(), 2);
    EXPECT_TRUE(docs[1].pages[0].texts().contains(q("10")));
    const QString pdf = folder->file(q("stock.pdf"));
    EXPECT_EQ(printing::writePdf(docs[0], pdf), QString());
    EXPECT_EQ(test::pdfPages(pdf), 1);
}

// The purchase and sales queries: the ranges of days with their last day
// whole, the search on both pages, the net sums by goods, and the four
// reports with their totals.
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "goods/jhcx.h"
#include "goods/spcghzreport.h"
#include "goods/spcgmxreport.h"
#include "goods/spxshzreport.h"
#include "goods/spxsmxreport.h"
#include "goods/stockjournal.h"
#include "goods/xfcx.h"
#include "printing/render.h"
#include "support/pages.h"
#include "support/windows.h"
#include "ui/widgets.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
const QDate kToday = test::kToday;  // 2026-12-21

// The amount stays positive for each kind, a return included: 4 at 2.5 is stored as 10, and the
// minus sign seen later comes from the query. The 1 is the discount.
void book(Db &db, StockKind kind, const char *code, const QDate &day, double quantity, double price) {
    BookStock(db, kind, {q(code), q("商品") + q(code), q("个"), price, quantity, 1, price * quantity}, day, q("采购员"));
}

// Writes the consumption row straight to its table, without the stock journal. The amount is
// passed in instead of computed from the fixed price of 30, so a line such as S1's 0.1 shows that
// the sums use the stored amount.
void sell(Db &db, const QDateTime &when, const char *code, double quantity, double amount) {
    test::insertRow(db, q("会员消费"), {{q("消费日期"), when}, {q("会员卡号"), q("M1")}, {q("商品编号"), q(code)},
                                        {q("商品名称"), q("商品") + q(code)}, {q("单位"), q("个")}, {q("单价"), 30.0},
                                        {q("数量"), quantity}, {q("折扣率"), 1.0}, {q("总金额"), amount},
                                        {q("操作员"), q("前台")}});
}

QStringList column(const Dataset *ds, const char *name) { return test::shownValues(*ds, q(name)); }

// Runs the print of the page shown and returns what the report laid out.
printing::Document printed(TGoodsQueryForm *w, QuickRep *report) {
    printing::Document doc;
    // The hook has to be in place before the click below, since that click opens the preview. It
    // fills doc by reference, so doc is complete once the click returns.
    test::whenShown(q("PaskPreview"), [&](QWidget *p) {
        doc = report->prepare();
        p->close();
    });
    w->SpeedButton1->click();
    return doc;
}

// Sets both days and the search text before the single click, so one run sees all three. The text
// goes in as given, blanks included, which leaves any trimming to the page.
void query(TGoodsQueryForm *w, const QDate &from, const QDate &to, const char *search) {
    ui::setDate(w->DateEdit1, from);
    ui::setDate(w->DateEdit2, to);
    w->Edit1->setText(q(search));
    w->BitBtn1->click();
}
}  // namespace

class GoodsQueries : public test::WindowTest {
protected:
    // The sales sit on the edges of the days: one second before today begins, 30 seconds before it
    // ends, and exactly at the next midnight. Today alone therefore holds A1 with 3 − 1 = 2 and S1
    // with 1; yesterday adds 5 to A1.
    void SetUp() override {
        WindowTest::SetUp();
        book(db(), StockKind::Purchase, "B1", kToday.addDays(-1), 3, 5);
        book(db(), StockKind::Purchase, "A1", kToday, 10, 2.5);
        book(db(), StockKind::PurchaseReturn, "A1", kToday, 4, 2.5);
        book(db(), StockKind::Sale, "A1", kToday, 1, 30);  // no purchase kind
        sell(db(), QDateTime(kToday.addDays(-1), QTime(23, 59, 59)), "A1", 5, 150);
        sell(db(), QDateTime(kToday, QTime(9, 0)), "A1", 3, 90);
        sell(db(), QDateTime(kToday, QTime(11, 0)), "A1", -1, -30);  // a return
        sell(db(), QDateTime(kToday, QTime(23, 59, 30)), "S1", 1, 0.1);
        // The first moment of tomorrow must stay out. A range that took its end midnight in would
        // show S1 with 10 sold instead of 1.
        sell(db(), QDateTime(kToday.addDays(1), QTime(0, 0)), "S1", 9, 9);
    }
};

TEST_F(GoodsQueries, PurchasesNetTheirReturnsInTheSummaryAndInBothTotals) {
    bool shown = false;
    // The checks run while navigation shows the form, so the hook is set first. The flag shown
    // proves afterwards that they ran at all; without it a form that never opened would pass.
    test::whenShown(q("jhcxForm"), [&](QWidget *) {
        shown = true;
        TjhcxForm *w = jhcxForm;
        EXPECT_EQ(w->PageControl1->tabText(0), q("商品采购明细"));
        EXPECT_EQ(w->PageControl1->currentIndex(), 0);
        // today's rows only, newest first: the return was booked last, below zero in both
        EXPECT_EQ(column(w->ADOQ_jhcx, "数量"), (QStringList{q("-4"), q("10")}));
        EXPECT_EQ(column(w->ADOQ_jhcx, "总金额"), (QStringList{q("-10"), q("25")}));
        EXPECT_EQ(w->DBGrid1->cellText(0, q("总金额")), q("-10.00"));
        // One row for A1, 10 − 4 = 6. The sale booked for the same day does not lower it.
        EXPECT_EQ(column(w->ADOQ_cghz, "进货数量"), QStringList{q("6")});

        query(w, kToday.addDays(-1), kToday, "");
        EXPECT_EQ(column(w->ADOQ_cghz, "商品编号"), (QStringList{q("A1"), q("B1")}));
        EXPECT_EQ(column(w->ADOQ_cghz, "进货数量"), (QStringList{q("6"), q("3")}));
        // The print button follows the page on show: the detail here, the summary only after the
        // tab is switched below.
        const printing::Document detail = printed(w, spcgmxreportForm->QuickRep1);
        EXPECT_EQ(spcgmxreportForm->QRLabel2->text, q("查询日期：2026-12-20 至 2026-12-21"));
        EXPECT_EQ(spcgmxreportForm->QRLabel3->text, q("打印日期：2026-12-21 10:30:00"));
        // Three journal lines, not two goods: A1's purchase, A1's return and B1's purchase.
        EXPECT_EQ(detail.pages[0].rows(), 3);
        const QStringList texts = detail.pages[0].texts();
        EXPECT_TRUE(texts.contains(q("数量合计：")));
        EXPECT_TRUE(texts.contains(q("9")));  // 10 − 4 + 3
        EXPECT_TRUE(texts.contains(q("金额合计：")));
        // the rows as printed add up to the total: 25 − 10 + 15
        EXPECT_TRUE(texts.contains(q("-10.00")));
        // The list is searched for whole texts, so "-10.00" does not count as "10.00". A return
        // printed without its sign would fail here, and would also bring the total to 25 + 10 + 15
        // = 50, which is ruled out below.
        EXPECT_FALSE(texts.contains(q("10.00")));
        EXPECT_TRUE(texts.contains(q("30.00")));
        EXPECT_FALSE(texts.contains(q("50.00")));
        EXPECT_TRUE(test::pageFaults(detail, 0).isEmpty()) << test::pageFaults(detail, 0).join(q("; ")).toStdString();

        w->PageControl1->setCurrentIndex(1);
        const printing::Document summary = printed(w, spcghzreportForm->QuickRep1);
        EXPECT_EQ(summary.pages[0].rows(), 2);
        EXPECT_TRUE(summary.pages[0].texts().contains(q("9")));

        // the search narrows both pages, literally; a start after the end lists nothing
        query(w, kToday.addDays(-1), kToday, " b1 ");
        EXPECT_EQ(column(w->ADOQ_jhcx, "商品编号"), QStringList{q("B1")});
        EXPECT_EQ(column(w->ADOQ_cghz, "商品编号"), QStringList{q("B1")});
        // As a wildcard the percent sign would match every goods; an empty list shows that it is
        // searched for as a plain character.
        query(w, kToday.addDays(-1), kToday, "%");
        EXPECT_TRUE(column(w->ADOQ_jhcx, "商品编号").isEmpty());
        query(w, kToday, kToday.addDays(-1), "");
        EXPECT_TRUE(column(w->ADOQ_jhcx, "商品编号").isEmpty());
        EXPECT_TRUE(column(w->ADOQ_cghz, "商品编号").isEmpty());
        w->SpeedButton2->click();
    });
    mainForm->runNavigation(q("商品采购查询"));
    ASSERT_TRUE(shown);
    // The form object outlives its showing, so closing has to release the query and drop the
    // filter the search set; otherwise the next opening would start from them.
    EXPECT_FALSE(jhcxForm->ADOQ_jhcx->isOpen());
    EXPECT_FALSE(jhcxForm->ADOQ_cghz->filtered());
}

TEST_F(GoodsQueries, SalesHoldTheLastDayWholeAndTheSummaryNetsAReturn) {
    bool shown = false;
    test::whenShown(q("xfcxForm"), [&](QWidget *) {
        shown = true;
        TxfcxForm *w = xfcxForm;
        EXPECT_EQ(w->PageControl1->tabText(1), q("商品销售汇总"));
        // Newest first. Yesterday's sale at 23:59:59 and tomorrow's at 00:00:00 are both absent,
        // although each lies within a minute of today.
        EXPECT_EQ(column(w->ADOQ_spxsmx, "消费日期"),
                  (QStringList{q("2026-12-21 23:59:30"), q("2026-12-21 11:00:00"), q("2026-12-21 09:00:00")}));
        EXPECT_EQ(column(w->ADOQ_spxshz, "商品编号"), (QStringList{q("A1"), q("S1")}));
        EXPECT_EQ(column(w->ADOQ_spxshz, "销售数量"), (QStringList{q("2"), q("1")}));
        EXPECT_EQ(column(w->ADOQ_spxshz, "总金额"), (QStringList{q("60"), q("0.1")}));

        const printing::Document detail = printed(w, spxsmxreportForm->QuickRep1);
        EXPECT_EQ(spxsmxreportForm->QRLabel3->text, q("打印时间：2026-12-21 10:30:00"));
        EXPECT_EQ(detail.pages[0].rows(), 3);
        EXPECT_TRUE(detail.pages[0].texts().contains(q("60.10")));  // 90 − 30 + 0.1
        EXPECT_TRUE(detail.pages[0].texts().contains(q("3")));      // 3 − 1 + 1
        EXPECT_TRUE(test::pageFaults(detail, 0).isEmpty()) << test::pageFaults(detail, 0).join(q("; ")).toStdString();

        // The small letter finds A1 and leaves S1 out. Yesterday's 5 now join the sum, so the
        // quantity is 7 instead of the 2 seen for today.
        query(w, kToday.addDays(-1), kToday, "a");
        w->PageControl1->setCurrentIndex(1);
        const printing::Document summary = printed(w, spxshzreportForm->QuickRep1);
        EXPECT_EQ(spxshzreportForm->QRLabel2->text, q("查询日期：2026-12-20 至 2026-12-21"));
        EXPECT_EQ(summary.pages[0].rows(), 1);
        EXPECT_TRUE(summary.pages[0].texts().contains(q("7")));       // 5 + 3 − 1
        EXPECT_TRUE(summary.pages[0].texts().contains(q("210.00")));  // 150 + 90 − 30
        const QString pdf = folder->file(q("sales.pdf"));
        // An empty text means that the file was written; on failure the comparison prints what
        // came back.
        EXPECT_EQ(printing::writePdf(summary, pdf), QString());
        EXPECT_EQ(test::pdfPages(pdf), 1);
        w->SpeedButton3->click();
    });
    mainForm->runNavigation(q("商品消费查询"));
    ASSERT_TRUE(shown);
    EXPECT_FALSE(xfcxForm->ADOQ_spxsmx->isOpen());
}

TEST_F(GoodsQueries, APrintedDetailHoldsEveryLineOfTheRangeNotOnlyThoseReadForTheGrid) {
    Transaction t(db());
    // All at the same second and of one goods, so only their number matters: with today's three
    // sales from SetUp the range holds 253 lines.
    for (int i = 0; i < 250; ++i) sell(db(), QDateTime(kToday, QTime(12, 0)), "B1", 1, 2);
    t.commit();
    test::whenShown(q("xfcxForm"), [&](QWidget *) {
        TxfcxForm *w = xfcxForm;
        EXPECT_LT(w->ADOQ_spxsmx->rowCount(), 253);  // the first rows at once
        const printing::Document doc = printed(w, spxsmxreportForm->QuickRep1);
        // The lines spread over several pages, so they are counted page by page; the grand total
        // is looked for on the last page only.
        int rows = 0;
        for (int p = 0; p < doc.pageCount(); ++p) rows += doc.pages[p].rows();
        EXPECT_EQ(rows, 253);
        EXPECT_TRUE(doc.pages.back().texts().contains(q("560.10")));  // 250 × 2 + 60.1
        w->SpeedButton3->click();
    });
    showSalesQuery();
}

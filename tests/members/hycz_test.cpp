// The payment statistics: the range of whole days, the card-or-name search,
// the printed totals, and a payment made from the window.
#include "data/korvtdm.h"
#include "frontdesk/xzjsr.h"
#include "members/hycz.h"
#include "members/hyczreport.h"
#include "members/hyjf.h"
#include "printing/paskpreview.h"
#include "printing/render.h"
#include "support/pages.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
// The expected texts below are fixed to this day, 2026-12-21, and to the clock time 10:30:00.
const QDate kToday = test::kToday;
}  // namespace

class PaymentStatistics : public test::WindowTest {
protected:
    // The payments sit on the edges of the days: the last second of yesterday, midnight, morning
    // and last second of today, and midnight of tomorrow. A range that is wrong by one second
    // gains or loses a row.
    void SetUp() override {
        WindowTest::SetUp();
        pay(QDateTime(kToday.addDays(-1), QTime(23, 59, 59)), "A001", "张三", 300, 50);
        pay(QDateTime(kToday, QTime(0, 0)), "A001", "张三", 100, 0);
        pay(QDateTime(kToday, QTime(9, 0)), "B张2", "李四", 200, 20);
        pay(QDateTime(kToday, QTime(23, 59, 59)), "C003", "王'五%", 0.1, 0.2);
        pay(QDateTime(kToday.addDays(1), QTime(0, 0)), "A001", "张三", 999, 9);
    }
    // The stored amount is derived from the other two: 300 with a bonus of 50 is entered as 250.
    void pay(const QDateTime &when, const char *card, const char *name, double amount, double bonus) {
        test::insertRow(db(), q("会员充值"), {{q("充值日期"), when}, {q("会员卡号"), q(card)}, {q("会员姓名"), q(name)},
                                              {q("充值金额"), amount}, {q("优惠金额"), bonus},
                                              {q("实际存入金额"), amount - bonus}, {q("充值说明"), q("会员交费")},
                                              {q("操作员"), q("超级用户")}});
    }
    // Cards come in the order of the dataset, so comparing this list checks the sorting along with
    // the selection.
    QStringList cards() {
        QStringList out;
        Dataset *ds = korvtDMForm->ADOQ_hycz;
        for (int i = 0; i < ds->rowCount(); ++i) out << ds->row(i).str(q("会员卡号"));
        return out;
    }
    void search(const QDate &from, const QDate &to, const char *text) {
        ui::setDate(hyczForm->DateEdit1, from);
        ui::setDate(hyczForm->DateEdit2, to);
        hyczForm->Edit1->setText(q(text));
        hyczForm->BitBtn1->click();
    }
    // The report is prepared while the preview is up, and closing the preview lets the click
    // return. Without the check on shown, a preview that never opened would only be noticed as an
    // empty document.
    printing::Document printed() {
        printing::Document doc;
        bool shown = false;
        test::whenShown(q("PaskPreview"), [&](QWidget *w) {
            shown = true;
            doc = hyczreportForm->QuickRep1->prepare();
            w->close();
        });
        hyczForm->SpeedButton1->click();
        EXPECT_TRUE(shown);
        return doc;
    }
};

TEST_F(PaymentStatistics, TodayOpensNewestFirstAndRangesHoldTheirLastDayWhole) {
    hyczForm->prepare();
    EXPECT_EQ(ui::dateOf(hyczForm->DateEdit1), kToday);
    EXPECT_EQ(ui::dateOf(hyczForm->DateEdit2), kToday);
    // Today's rows from late to early: 23:59:59, 9:00 and midnight. Yesterday's last second and
    // tomorrow's midnight are both out.
    EXPECT_EQ(cards(), (QStringList{q("C003"), q("B张2"), q("A001")}));

    struct Case {
        const char *what;
        QDate from, to;
        const char *search;
        QStringList rows;
    };
    // In the second case A001 has the payments of 300 and 100, while the 999 at tomorrow's
    // midnight falls outside. In the third, 张 is found in the name 张三 and in the card B张2, whose
    // holder is 李四. In the fourth the outer blanks are dropped, and the quote and the percent sign
    // are matched as characters.
    const Case cases[] = {
        {"yesterday at 23:59:59 only", kToday.addDays(-1), kToday.addDays(-1), "", {q("A001")}},
        {"midnight after the range is out", kToday.addDays(-1), kToday, "A001", {q("A001"), q("A001")}},
        {"a name or a card holding 张", kToday, kToday.addDays(1), "张", {q("A001"), q("B张2"), q("A001")}},
        {"quote and percent are plain text", kToday, kToday, " '五% ", {q("C003")}},
        {"nobody", kToday, kToday, "x", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        search(c.from, c.to, c.search);
        EXPECT_EQ(cards(), c.rows);
    }

    // Loads today's three rows first, so that the refused range below has a list to leave alone.
    search(kToday, kToday, "");
    test::MessageBoxes boxes;
    search(kToday.addDays(1), kToday, "");
    EXPECT_EQ(boxes.texts, QStringList{q("开始日期不能大于结束日期！")});
    EXPECT_EQ(cards().size(), 3);  // the last list stays

    hyczForm->SpeedButton3->click();
    EXPECT_FALSE(korvtDMForm->ADOQ_hycz->isOpen());
}

TEST_F(PaymentStatistics, ThePrintedTotalsAreThoseOfTheRowsListed) {
    hyczForm->prepare();
    // Three rows match: 300 from yesterday, 100 and 200 from today. The totals below are theirs.
    search(kToday.addDays(-1), kToday, "张");
    ui::setDate(hyczForm->DateEdit2, kToday.addDays(5));  // edited after the query: the heading says so
    const printing::Document doc = printed();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].rows(), 3);
    EXPECT_EQ(hyczreportForm->QRLabel2->text, q("统计日期：2026-12-20 至 2026-12-26"));
    EXPECT_EQ(hyczreportForm->QRLabel3->text, q("打印时间：2026-12-21 10:30:00"));
    const QStringList texts = doc.pages[0].texts();
    EXPECT_TRUE(texts.contains(q("金额合计：")));
    EXPECT_TRUE(texts.contains(q("600.00")));  // 300 + 100 + 200
    EXPECT_TRUE(texts.contains(q("70.00")));   // 50 + 0 + 20
    // The changed end date would take in tomorrow's 999. Its absence shows that printing uses the
    // rows already listed and does not query again.
    EXPECT_FALSE(texts.contains(q("999.00")));
    EXPECT_TRUE(test::pageFaults(doc, 0).isEmpty()) << test::pageFaults(doc, 0).join(q("; ")).toStdString();
    const QString pdf = folder->file(q("payments.pdf"));
    // writePdf reports success with an empty string.
    EXPECT_EQ(printing::writePdf(doc, pdf), QString());
    EXPECT_EQ(test::pdfPages(pdf), 1);

    // The search looks at cards and names, and no card or name holds this text.
    search(kToday, kToday, "0.3");  // no payment: headings and a total of nothing
    const printing::Document none = printed();
    EXPECT_EQ(none.pages[0].rows(), 0);
    EXPECT_TRUE(none.pages[0].texts().contains(q("金额合计：")));
}

TEST_F(PaymentStatistics, ARemarkThatLooksLikeADateIsShownAndPrintedAsItIsStored) {
    // The remark is text in the form of a timestamp at midnight, the very form that a date column
    // shortens to the bare day.
    db().exec(q("update [会员充值] set [备注]='2026-03-01 00:00:00' where [会员卡号]='B张2'"));
    hyczForm->prepare();
    search(kToday, kToday, "");
    ASSERT_EQ(cards(), (QStringList{q("C003"), q("B张2"), q("A001")}));
    EXPECT_EQ(hyczForm->DBGrid1->cellText(1, q("备注")), q("2026-03-01 00:00:00"));
    EXPECT_EQ(hyczForm->DBGrid1->cellText(2, q("充值日期")), q("2026-12-21"));  // a date column: its midnight unsaid
    EXPECT_EQ(hyczForm->DBGrid1->cellText(1, q("充值日期")), q("2026-12-21 09:00:00"));
    const QStringList texts = printed().pages[0].texts();
    EXPECT_TRUE(texts.contains(q("2026-03-01 00:00:00")));
    // contains() on a string list compares whole entries, so the full timestamp above does not
    // count as a match for the bare date.
    EXPECT_FALSE(texts.contains(q("2026-03-01")));
    EXPECT_TRUE(texts.contains(q("2026-12-21")));
}

TEST_F(PaymentStatistics, APaymentMadeHereIsListedAtTheTop) {
    test::addMember(db(), q("M9"), {{q("会员姓名"), q("赵六")}});
    db().exec(q("delete from [会员充值] where [会员卡号]='C003'"));  // paid later today than now
    hyczForm->prepare();
    // Each window is opened from inside the step of the one before. A step has to be registered
    // before the click that opens its window, because that click returns only after the window has
    // closed.
    test::whenShown(q("hyjfForm"), [](QWidget *) {
        EXPECT_EQ(hyjfForm->CallerMode, kCallerPaymentStatistics);
        test::whenShown(q("xzjsrForm"), [](QWidget *) {
            xzjsrForm->Edit1->setText(q("M9"));
            xzjsrForm->BitBtn1->click();
        });
        hyjfForm->SpeedButton2->click();
        test::whenShown(q("PaskPreview"), [](QWidget *w) { w->close(); });  // the receipt
        hyjfForm->PageControl1->setCurrentWidget(hyjfForm->StoredValueTopUpPage);
        hyjfForm->CurrencyEdit2->setText(q("88"));
        hyjfForm->CurrencyEdit3->setText(q("80"));
        hyjfForm->BitBtn1->click();
    });
    hyczForm->SpeedButton2->click();
    ASSERT_FALSE(cards().isEmpty());
    EXPECT_EQ(cards().first(), q("M9"));
    // The new payment, B张2 at 9:00 and A001 at midnight; C003 was removed above.
    EXPECT_EQ(cards().size(), 3);
    EXPECT_FALSE(hyjfForm->PaymentStatisticsQuery);
}

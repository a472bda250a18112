// The statistics windows: the business report's totals and its four printed
// pages, the consumption and exchange lists with their reports, the visit
// statistics' tabs and chart, and the hub that opens them.
#include "access/session.h"
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "members/hyczreport.h"
#include "printing/chart.h"
#include "printing/render.h"
#include "statistics/dhsptj.h"
#include "statistics/dhsptjreport.h"
#include "statistics/gmsjqkreport.h"
#include "statistics/hylf.h"
#include "statistics/hylfhzreport.h"
#include "statistics/hylfmxreport.h"
#include "statistics/hyxfqkreport.h"
#include "statistics/hyxftj.h"
#include "statistics/hyxftjreport.h"
#include "statistics/hyzjlfreport.h"
#include "statistics/tjbb.h"
#include "statistics/yybb.h"
#include "statistics/zhqkreport.h"
#include "support/pages.h"
#include "support/windows.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
const QDate kToday = test::kToday;
QDateTime at(const QDate &d, int h, int m = 0, int s = 0) { return QDateTime(d, QTime(h, m, s)); }

// The pages are checked for faults before the file is written. Then the PDF's own page count is
// compared with the document's, so a page lost in writing would be noticed.
void expectCleanPdf(const printing::Document &doc, const QString &path) {
    for (int p = 0; p < doc.pageCount(); ++p) EXPECT_EQ(test::pageFaults(doc, p), QStringList()) << p;
    EXPECT_EQ(printing::writePdf(doc, path), QString());
    EXPECT_EQ(test::pdfPages(path), doc.pageCount());
}

// A sale takes two rows: 会员消费 holds the line that lists and reports show, and 金额记录 holds what was
// paid and how. The amount is passed in and not worked out from the fixed unit price of 40, so the
// caller keeps the amount and the payment in agreement. A cash value other than zero, including a
// negative one for a return, marks the line as paid in cash.
void sale(Db &db, const QDateTime &when, const char *card, const char *name, double quantity, double amount,
          double cash, double credit) {
    test::insertRow(db, q("会员消费"), {{q("消费日期"), when}, {q("会员卡号"), q(card)}, {q("会员姓名"), q(name)},
                                        {q("商品编号"), q("000001")}, {q("商品名称"), q("瑜伽垫")}, {q("单价"), 40},
                                        {q("数量"), quantity}, {q("折扣率"), 1}, {q("总金额"), amount},
                                        {q("付款方式"), cash ? q("现金结帐") : q("信用卡结帐")}});
    test::insertRow(db, q("金额记录"), {{q("会员卡号"), q(card)}, {q("现金"), cash}, {q("信用卡"), credit},
                                        {q("日期"), when}});
}
}  // namespace

// The data covers today, the start of the month and the last second of the month before, so the
// periods give different totals. Money comes in from payments, sales, lessons and a locker return,
// and the last of these lowers the cash income.
class BusinessReport : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        const auto pay = [this](const QDateTime &when, const char *note, double credited, double paid) {
            test::insertRow(db(), q("会员充值"), {{q("充值日期"), when}, {q("会员卡号"), q("A001")}, {q("会员姓名"), q("张三")},
                                                  {q("充值金额"), credited}, {q("优惠金额"), credited - paid},
                                                  {q("实际存入金额"), paid}, {q("充值说明"), q(note)}});
        };
        pay(at(kToday, 9), "续费等级：年卡", 1000, 1000);
        pay(at(kToday, 10), "会员交费", 600, 500);
        sale(db(), at(kToday, 11), "A001", "张三", 2, 80, 80, 0);
        sale(db(), at(kToday, 12), "A001", "张三", 1, 50, 0, 50);
        pay(at(QDate(2026, 12, 1), 0), "交费等级：季卡", 900, 900);  // the month's first moment
        test::insertRow(db(), q("购买私教"), {{q("购买日期"), QDate(2026, 12, 2)}, {q("会员卡号"), q("A001")},
                                              {q("会员姓名"), q("张三")}, {q("教练姓名"), q("王教练")}, {q("数量"), 10},
                                              {q("总金额"), 2000}, {q("状态"), q("购买")}});
        // The deposit goes back without a rent in the same month, so the deposits, the locker
        // total and their part of the cash income are −50.
        test::insertRow(db(), q("衣柜出租"), {{q("会员卡号"), q("A001")}, {q("登记日期"), at(QDate(2026, 12, 3), 9)},
                                              {q("出租状态"), q("退柜")}, {q("押金"), -50}});
        pay(at(QDate(2026, 11, 30), 23, 59, 59), "续费等级：年卡", 7777, 7777);  // the month before
    }
    QStringList values() {
        TyybbForm *f = yybbForm;
        QStringList out;
        // The labels are read in the order of the figures on the page and not of their numbers: 36
        // and 37 follow 21, and 38 to 40 come before 29. The range is first, and the cash income
        // last.
        for (QLabel *l : {f->Label19, f->Label20, f->Label21, f->Label36, f->Label37, f->Label22, f->Label23, f->Label24,
                          f->Label25, f->Label26, f->Label27, f->Label28, f->Label38, f->Label39, f->Label40, f->Label29})
            out << l->text();
        return out;
    }
};

TEST_F(BusinessReport, OpensOnTodayWithPlaceholdersWhichTheTotalsPagePrintsBeforeTheFirstCount) {
    yybbForm->prepare();
    EXPECT_TRUE(yybbForm->RadioButton1->isChecked());
    EXPECT_FALSE(yybbForm->DateEdit1->isEnabled());
    EXPECT_EQ(yybbForm->PageControl1->currentWidget(), yybbForm->TabSheet4);
    // There are payments, sales and lessons for today, so empty lists show that nothing is counted
    // until the button is pressed. The columns must be there already.
    for (Dataset *ds : {korvtDMForm->ADOQ_hycz, korvtDMForm->ADOQ_hyxfqk, korvtDMForm->ADOQ_gmsjqk}) {
        EXPECT_TRUE(ds->isOpen());
        EXPECT_EQ(ds->rowCount(), 0);
        EXPECT_GT(ds->columnCount(), 0);
    }
    const QString amount = q("金额合计："), count = q("数量合计：");
    EXPECT_EQ(values(), (QStringList{q("查询日期："), amount, amount, count, count, amount, amount, amount, amount,
                                     count, count, amount, amount, amount, amount, amount}));
    // Printing fills the report's labels from the window. The date is worked out from the chosen
    // period, so the report shows 2026-12-21 while the window still has its placeholder; the
    // figures are copied as they stand.
    test::previewed(zhqkreportForm->QuickRep1, [] { yybbForm->SpeedButton1->click(); });
    EXPECT_EQ(zhqkreportForm->QRLabel24->text, q("2026-12-21"));
    EXPECT_EQ(zhqkreportForm->QRLabel25->text, amount);
    EXPECT_EQ(zhqkreportForm->QRLabel27->text, count);
    EXPECT_EQ(zhqkreportForm->QRLabel40->text, q("2026-12-21 10:30:00"));

    // The date fields can be typed in for the custom period alone. Going back to the month must
    // lock them again.
    yybbForm->RadioButton3->setChecked(true);
    EXPECT_TRUE(yybbForm->DateEdit2->isEnabled());
    yybbForm->RadioButton2->setChecked(true);
    EXPECT_FALSE(yybbForm->DateEdit2->isEnabled());
}

TEST_F(BusinessReport, TheMonthsTotalsAndItsFourPagesPrinted) {
    yybbForm->prepare();
    yybbForm->RadioButton2->setChecked(true);
    yybbForm->BitBtn1->click();
    // The cash income is 1000 + 900 + 500 + 80 + 2000 − 50 = 4430. The top-up counts with the 500
    // paid out of 600 credited, and the credit card sale of 50 is left out. The window adds 次 to
    // the lesson counts, which the totals themselves do not have.
    EXPECT_EQ(values(), (QStringList{q("2026-12-01 至 2026-12-21"), q("1000.00元"), q("900.00元"), q("600.00元"),
                                     q("100.00元"), q("0.00元"), q("80.00元"), q("50.00元"), q("130.00元"), q("10次"),
                                     q("0次"), q("2000.00元"), q("0.00元"), q("-50.00元"), q("-50.00元"),
                                     q("4430.00元")}));
    EXPECT_EQ(yybbForm->PageControl1->currentWidget(), yybbForm->TabSheet4);  // the page in front stays

    const printing::Document totals = test::previewed(zhqkreportForm->QuickRep1, [] { yybbForm->SpeedButton1->click(); });
    // The report's labels run parallel to values(): QRLabel24 is its first entry, QRLabel34 its
    // eleventh and QRLabel39 its last.
    EXPECT_EQ(zhqkreportForm->QRLabel24->text, q("2026-12-01 至 2026-12-21"));
    EXPECT_EQ(zhqkreportForm->QRLabel39->text, q("4430.00元"));
    EXPECT_EQ(zhqkreportForm->QRLabel34->text, q("0次"));
    ASSERT_EQ(totals.pageCount(), 1);
    expectCleanPdf(totals, folder->file(q("totals.pdf")));

    // One print button serves the four tabs, and the tab in front decides which report it opens.
    // Each entry names the tab, the report expected from it, the number of rows and a sum that
    // must appear on the page.
    struct Page {
        QWidget *tab;
        QuickRep *report;
        int rows;
        const char *sum;
    };
    // The payments add up to 1000 + 600 + 900 = 2500, the amounts credited and not those paid. The
    // sales are 80 + 50, in cash and by credit card together. The 7777 of November 30 is outside
    // the month and would make a fourth payment row.
    const Page pages[] = {{yybbForm->TabSheet1, hyczreportForm->QuickRep1, 3, "2500.00"},
                          {yybbForm->TabSheet2, hyxfqkreportForm->QuickRep1, 2, "130.00"},
                          {yybbForm->TabSheet3, gmsjqkreportForm->QuickRep1, 1, "2000.00"}};
    for (const Page &p : pages) {
        yybbForm->PageControl1->setCurrentWidget(p.tab);
        const printing::Document doc = test::previewed(p.report, [] { yybbForm->SpeedButton1->click(); });
        // The test has to stop here if there is no page, as the next lines read the first one.
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(doc.pages[0].rows(), p.rows);
        EXPECT_TRUE(doc.pages[0].texts().contains(q(p.sum))) << p.sum;
        EXPECT_EQ(test::pageFaults(doc, 0), QStringList());
    }
    EXPECT_EQ(hyxfqkreportForm->QRLabel2->text, q("统计日期：2026-12-01 至 2026-12-21"));
    EXPECT_EQ(hyczreportForm->QRLabel3->text, q("打印时间：2026-12-21 10:30:00"));
}

TEST_F(BusinessReport, ACustomRangeBackToFrontIsRefusedAndChangesNothing) {
    yybbForm->prepare();
    yybbForm->RadioButton3->setChecked(true);
    ui::setDate(yybbForm->DateEdit1, kToday);
    ui::setDate(yybbForm->DateEdit2, kToday.addDays(-1));
    // Nothing has been counted yet, so these are the placeholders. A refused count must leave even
    // them as they are.
    const QStringList before = values();
    test::MessageBoxes boxes;
    yybbForm->BitBtn1->click();
    EXPECT_EQ(boxes.texts, QStringList{q("开始日期不能大于结束日期！")});
    EXPECT_EQ(values(), before);

    // A single day is a valid custom range. The label then shows the date twice, unlike the one
    // date printed for today, and the payment at 23:59:59 of that day is still counted.
    ui::setDate(yybbForm->DateEdit1, QDate(2026, 11, 30));
    ui::setDate(yybbForm->DateEdit2, QDate(2026, 11, 30));
    yybbForm->BitBtn1->click();
    EXPECT_EQ(yybbForm->Label19->text(), q("2026-11-30 至 2026-11-30"));
    EXPECT_EQ(yybbForm->Label20->text(), q("7777.00元"));
    EXPECT_EQ(korvtDMForm->ADOQ_hycz->rowCount(), 1);
    // Leaving the window closes its list, so the next opening starts afresh.
    yybbForm->SpeedButton3->click();
    EXPECT_FALSE(korvtDMForm->ADOQ_hycz->isOpen());
}

// The lines lie on the edges of the month so far: 0:00 on the 1st, 23:59:59 today, and one a
// second before the month. A card and a name contain a quote, a percent sign and an underscore,
// characters that have a meaning of their own in SQL text and LIKE patterns.
class ConsumptionStatistics : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        sale(db(), at(QDate(2026, 12, 1), 0), "A001", "张三", 3, 120, 120, 0);
        sale(db(), at(kToday, 23, 59, 59), "C9", "李四", 1.5, 60, 60, 0);  // the last moment of the range
        sale(db(), at(kToday, 12), "A001", "张三", -1, -45, -45, 0);       // a return
        sale(db(), at(QDate(2026, 11, 30), 23, 59, 59), "A001", "张三", 9, 360, 360, 0);
        sale(db(), at(kToday, 9), "D'1%", "王_五", 1, 40, 0, 40);
    }
    QStringList cards() { return test::shownValues(*korvtDMForm->ADOQ_hyxftj, q("会员卡号")); }
    // This sets all three inputs before it presses the button, so no search text is left over from
    // an earlier call. If the range is refused the list keeps its rows, and the caller sees that
    // through cards().
    void query(const QDate &from, const QDate &to, const char *text) {
        ui::setDate(hyxftjForm->DateEdit1, from);
        ui::setDate(hyxftjForm->DateEdit2, to);
        hyxftjForm->Edit1->setText(q(text));
        hyxftjForm->BitBtn1->click();
    }
};

TEST_F(ConsumptionStatistics, TheMonthsLinesByCardOrNameAndTheirSumsOnALandscapePage) {
    hyxftjForm->prepare();
    EXPECT_EQ(ui::dateOf(hyxftjForm->DateEdit1), QDate(2026, 12, 1));
    // The order is by time and not just by day: the three lines of today follow each other from
    // 23:59:59 over 12:00 to 9:00, and the line of the 1st is last.
    EXPECT_EQ(cards(), (QStringList{q("C9"), q("A001"), q("D'1%"), q("A001")}));  // newest first
    // The search looks at card and name alike and finds parts of them. As a LIKE wildcard the
    // underscore would match all four lines; taken literally it finds just 王_五.
    const std::pair<const char *, QStringList> searches[] = {
        {"李", {q("C9")}},                    // a name, not a card
        {" a00 ", {q("A001"), q("A001")}},    // a card, trimmed, any case
        {"'1%", {q("D'1%")}},                 // quote and percent as they stand
        {"_", {q("D'1%")}},
        {"x", {}},
    };
    for (const auto &[text, rows] : searches) {
        query(QDate(2026, 12, 1), kToday, text);
        EXPECT_EQ(cards(), rows) << text;
    }
    query(QDate(2026, 12, 1), kToday, "张");
    // The list is not searched again, so the report has the rows of December under a heading that
    // starts in November.
    ui::setDate(hyxftjForm->DateEdit1, QDate(2026, 11, 1));  // typed after the query: the heading tells it
    const printing::Document doc = test::previewed(hyxftjreportForm->QuickRep1, [] { hyxftjForm->SpeedButton1->click(); });
    EXPECT_EQ(hyxftjreportForm->QRLabel2->text, q("查询日期：2026-11-01 至 2026-12-21"));
    ASSERT_EQ(doc.pageCount(), 1);
    // The size is in millimetres, an A4 page on its side.
    EXPECT_EQ(doc.pageSize(), QSizeF(297, 210));
    EXPECT_EQ(doc.pages[0].rows(), 2);
    const QStringList texts = doc.pages[0].texts();
    // The return counts with its minus sign in both sums, so quantity and amount go down although
    // the report has two rows.
    EXPECT_TRUE(texts.contains(q("2")));   // 3 − 1
    EXPECT_TRUE(texts.contains(q("75.00")));  // 120 − 45
    expectCleanPdf(doc, folder->file(q("consumption.pdf")));

    test::MessageBoxes boxes;
    query(kToday, kToday.addDays(-1), "");
    EXPECT_EQ(boxes.texts, QStringList{q("开始日期不能大于结束日期！")});
    // The refused query had also cleared the search text, yet the two rows found for 张 are still
    // there: neither the dates nor the text take effect.
    EXPECT_EQ(cards().size(), 2);  // the last list stays
    hyxftjForm->SpeedButton3->click();
    EXPECT_FALSE(korvtDMForm->ADOQ_hyxftj->isOpen());
    // The dataset outlives the window, so a search filter left on it could narrow the list at the
    // next opening.
    EXPECT_FALSE(korvtDMForm->ADOQ_hyxftj->filtered());
}


class ExchangeStatistics : public test::WindowTest {
protected:
    // The points held, the points spent and the quantity are the same for all rows, as the tests
    // look at dates, cards and goods.
    void exchange(const QDate &day, const char *card, const char *goods, const char *name, const char *remark) {
        test::insertRow(db(), q("兑换商品"), {{q("会员卡号"), q(card)}, {q("会员姓名"), q("张三")}, {q("会员积分"), 500},
                                              {q("商品编号"), q(goods)}, {q("商品名称"), q(name)}, {q("兑换日期"), day},
                                              {q("数量"), 1}, {q("兑换积分"), 100}, {q("备注"), q(remark)}});
    }
};

TEST_F(ExchangeStatistics, OpensOnTodaysExchangesWhateverTheFieldsHeld) {
    exchange(kToday, "A001", "000000", "积分换会籍", "30天");
    exchange(kToday, "B002", "000007", "瑜伽垫", "");
    exchange(kToday.addDays(-1), "A001", "000007", "瑜伽垫", "");
    // An old date is put in the field first, to show that prepare() sets it back to today and does
    // not keep what the window held before.
    ui::setDate(dhsptjForm->DateEdit1, kToday.addDays(-30));
    dhsptjForm->prepare();
    Dataset *ds = korvtDMForm->ADOQ_dhsptj;
    EXPECT_EQ(ui::dateOf(dhsptjForm->DateEdit1), kToday);
    QStringList shown;  // a day's exchanges in no given order
    for (int i = 0; i < ds->rowCount(); ++i)
        shown << ds->row(i).str(q("商品编号")) + ds->row(i).str(q("商品名称")) + ds->row(i).str(q("备注"));
    shown.sort();
    // The exchange of the day before is missing. The membership bought with points stands in the
    // list like goods, with its code 000000 and its remark.
    EXPECT_EQ(shown, (QStringList{q("000000积分换会籍30天"), q("000007瑜伽垫")}));

    ui::setDate(dhsptjForm->DateEdit1, kToday.addDays(-1));
    // The card is typed in small letters and still finds A001. Of the three exchanges in the two
    // days, B002's drops out and two remain.
    dhsptjForm->Edit1->setText(q("a001"));
    dhsptjForm->BitBtn1->click();
    EXPECT_EQ(test::shownValues(*ds, q("兑换日期")).last(), q("2026-12-20 00:00:00"));  // newest first
    EXPECT_EQ(ds->rowCount(), 2);
    const printing::Document doc = test::previewed(dhsptjreportForm->QuickRep1, [] { dhsptjForm->SpeedButton1->click(); });
    EXPECT_EQ(dhsptjreportForm->QRLabel2->text, q("统计日期：2026-12-20 至 2026-12-21"));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].rows(), 2);
    EXPECT_EQ(test::pageFaults(doc, 0), QStringList());
}

// A001 came in December of two years and B002 once, so the data can show months of different years
// falling together, a count per member and a last visit. The first visit lies outside the month
// the window opens on.
class VisitStatistics : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        test::addMember(db(), q("A001"), {{q("会员姓名"), q("张三")}, {q("性别"), q("男")}});
        test::addMember(db(), q("B002"), {{q("会员姓名"), q("李四")}, {q("性别"), q("女")}});
        visit("A001", "张三", at(QDate(2025, 12, 20), 9));
        visit("A001", "张三", at(QDate(2026, 12, 1), 0));
        visit("B002", "李四", at(QDate(2026, 12, 2), 10));
        visit("A001", "张三", at(kToday, 8));
    }
    void visit(const char *card, const char *name, const QDateTime &when) {
        test::insertRow(db(), q("会员登记"), {{q("会员卡号"), q(card)}, {q("会员姓名"), q(name)}, {q("会员类型"), q("年卡")},
                                              {q("上课次数"), 1}, {q("登记时间"), dateTimeText(when)}});
    }
};

TEST_F(VisitStatistics, OpensOnTheMonthWithNoAbsentMemberListedAndAnEmptyChart) {
    // A row in the work table, a bar in the chart and another tab in front stand for what an
    // earlier use left behind. All three must be gone after prepare().
    test::insertRow(db(), q("会员最近来访"), {{q("会员卡号"), q("OLD")}});
    hylfForm->DBChart1->showBars({{q("x"), 1}});
    hylfForm->PageControl1->setCurrentWidget(hylfForm->TabSheet4);
    hylfForm->prepare();
    EXPECT_EQ(hylfForm->PageControl1->currentWidget(), hylfForm->TabSheet1);
    EXPECT_EQ(hylfForm->Edit3->text(), q("0"));
    EXPECT_EQ(hylfForm->ComboBox1->currentText(), q("按日分析"));
    for (QDateEdit *from : {hylfForm->DateEdit1, hylfForm->DateEdit3, hylfForm->DateEdit5})
        EXPECT_EQ(ui::dateOf(from), QDate(2026, 12, 1));
    TkorvtDMForm *dm = korvtDMForm;
    EXPECT_EQ(test::shownValues(*dm->ADOQ_hylfmx, q("登记时间")),
              (QStringList{q("2026-12-21 08:00:00"), q("2026-12-02 10:00:00"), q("2026-12-01 00:00:00")}));
    // The summary has one row per member: A001 with two visits in the month, its visit of the year
    // before not counted, and B002 with one.
    EXPECT_EQ(test::shownValues(*dm->ADOQ_hylfhz, q("登记次数")), (QStringList{q("2"), q("1")}));
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [会员最近来访]")), 0);
    EXPECT_TRUE(dm->ADODS_hyzjlf->isOpen());
    EXPECT_TRUE(hylfForm->DBChart1->marks().isEmpty());

    // This search belongs to the summary tab. The visit list keeps its three rows, as the print
    // from the first tab shows further down.
    hylfForm->Edit2->setText(q("李"));
    hylfForm->BitBtn2->click();
    EXPECT_EQ(test::shownValues(*dm->ADOQ_hylfhz, q("会员卡号")), QStringList{q("B002")});
    // The print button follows the tab in front, so the tab is changed before each print.
    hylfForm->PageControl1->setCurrentWidget(hylfForm->TabSheet2);
    const printing::Document doc = test::previewed(hylfhzreportForm->QuickRep1, [] { hylfForm->SpeedButton1->click(); });
    EXPECT_EQ(doc.pages[0].rows(), 1);
    EXPECT_EQ(hylfhzreportForm->QRLabel2->text, q("统计日期：2026-12-01 至 2026-12-21"));

    hylfForm->PageControl1->setCurrentWidget(hylfForm->TabSheet1);
    const printing::Document visits = test::previewed(hylfmxreportForm->QuickRep1, [] { hylfForm->SpeedButton1->click(); });
    EXPECT_EQ(visits.pages[0].rows(), 3);
    EXPECT_EQ(hylfmxreportForm->QRLabel9->text, q("3"));
}

TEST_F(VisitStatistics, AbsentMembersTheFlowChartAndTheirPrints) {
    hylfForm->prepare();
    hylfForm->PageControl1->setCurrentWidget(hylfForm->TabSheet3);
    // Ten days before today is December 11. B002 last came on the 2nd and is listed; A001 came
    // this morning and is not, whatever its older visits.
    hylfForm->Edit3->setText(q("10"));
    hylfForm->BitBtn3->click();
    TkorvtDMForm *dm = korvtDMForm;
    EXPECT_EQ(test::shownValues(*dm->ADODS_hyzjlf, q("会员卡号")), QStringList{q("B002")});
    hylfForm->Edit3->clear();  // an empty count is 0: everyone who came
    hylfForm->BitBtn3->click();
    // The 0 is written back into the field, so the window shows the number that was used. The
    // report's heading names the same number.
    EXPECT_EQ(hylfForm->Edit3->text(), q("0"));
    EXPECT_EQ(test::shownValues(*dm->ADODS_hyzjlf, q("会员卡号")), (QStringList{q("A001"), q("B002")}));
    hylfForm->Edit4->setText(q("张"));
    hylfForm->BitBtn3->click();
    EXPECT_EQ(test::shownValues(*dm->ADODS_hyzjlf, q("最后一次来访")), QStringList{q("2026-12-21 08:00:00")});
    test::previewed(hyzjlfreportForm->QuickRep1, [] { hylfForm->SpeedButton1->click(); });
    EXPECT_EQ(hyzjlfreportForm->QRLabel2->text, q("最后一次来访超过0天的会员"));

    hylfForm->PageControl1->setCurrentWidget(hylfForm->TabSheet4);
    hylfForm->ComboBox1->setCurrentIndex(1);  // 按月分析
    // The start goes back a year, so the range holds all four visits of the fixture. The end is
    // still today.
    ui::setDate(hylfForm->DateEdit5, QDate(2025, 12, 1));
    hylfForm->BitBtn4->click();
    QStringList bars;
    // The text printed on the bar is compared here and not the value behind it, so the way the
    // number is written is checked as well.
    for (const printing::ChartMark &m : hylfForm->DBChart1->marks()) bars << m.label + q("=") + m.text;
    EXPECT_EQ(bars, (QStringList{q("12月=4")}));  // December of both years
    // Entry 3 counts by sex: the three visits of A001 and the one of B002.
    hylfForm->ComboBox1->setCurrentIndex(3);
    hylfForm->BitBtn4->click();
    bars.clear();
    for (const printing::ChartMark &m : hylfForm->DBChart1->marks()) bars << m.label + q("=") + m.text;
    EXPECT_EQ(bars, (QStringList{q("男=3"), q("女=1")}));
    // Small counts could lead to an axis with steps of a half, so each mark on it is compared with
    // its rounded value.
    for (double tick : hylfForm->DBChart1->valueTicks()) EXPECT_EQ(tick, std::round(tick));  // visits come whole
    test::previewed(hylfForm->DBChart1->page(), [] { hylfForm->SpeedButton1->click(); });

    {
        test::MessageBoxes boxes;
        ui::setDate(hylfForm->DateEdit6, QDate(2025, 11, 1));
        hylfForm->BitBtn4->click();
        EXPECT_EQ(boxes.texts, QStringList{q("开始日期不能大于结束日期！")});
        // The two rows are those of the flow by sex. The range must be checked before the work
        // table is emptied, or the chart would lose its data to a refused query.
        EXPECT_EQ(test::scalar(db(), q("select count(*) from [统计分析]")), 2);  // nothing written
    }
    // The window's objects live on after it is closed, so the chart, the list and the search
    // filter are cleared here.
    hylfForm->SpeedButton3->click();
    EXPECT_TRUE(hylfForm->DBChart1->marks().isEmpty());
    EXPECT_FALSE(dm->ADODS_hyzjlf->isOpen());
    EXPECT_FALSE(dm->ADODS_hyzjlf->filtered());
}

TEST_F(VisitStatistics, AnEmptyDetailListPrintsNothing) {
    hylfForm->prepare();
    hylfForm->Edit1->setText(q("nobody"));
    hylfForm->BitBtn1->click();
    // The label is given a text of its own. If it is unchanged afterwards, the report was not even
    // filled in, which a missing preview alone would not prove.
    hylfmxreportForm->QRLabel3->text = q("untouched");
    bool shown = false;
    // The hook closes the preview if one does appear, so that a failing test goes on and does not
    // wait for somebody to close it.
    test::whenShown(q("PaskPreview"), [&](QWidget *w) {
        shown = true;
        w->close();
    });
    hylfForm->SpeedButton1->click();
    // Pending events are handled first, so a preview that was merely put off would be noticed
    // before the flag is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(hylfmxreportForm->QRLabel3->text, q("untouched"));
}

class StatisticsHub : public test::WindowTest {};

TEST_F(StatisticsHub, EachButtonChecksItsRightAndOpensItsWindowAsTheNavigationDoes) {
    // This operator exists but has been given no rights, so all six buttons must refuse. The
    // messages are compared in the order of the clicks, which ties each button to its own right.
    test::insertRow(db(), q("操作人员"), {{q("操作人员"), q("张三")}});
    setOperatorName(q("张三"));
    {
        test::MessageBoxes boxes;
        for (QPushButton *b : {tjbbForm->fcShapeBtn1, tjbbForm->fcShapeBtn2, tjbbForm->fcShapeBtn3,
                               tjbbForm->fcShapeBtn4, tjbbForm->fcShapeBtn5, tjbbForm->fcShapeBtn6})
            b->click();
        EXPECT_EQ(boxes.texts, (QStringList{q("对不起，您无权进行会员消费统计！"), q("对不起，您无权进行营业报表操作！"),
                                            q("对不起，您无权进行衣柜查询管理！"), q("对不起，您无权进行员工业绩管理操作！"),
                                            q("对不起，您无权进行兑换商品统计！"), q("对不起，您无权进行会员来访统计！")}));
    }
    // This operator passes the checks without a row in the table.
    setOperatorName(q("超级用户"));
    ui::setDate(hylfForm->DateEdit1, QDate(2020, 1, 1));
    QStringList opened;
    // The hook is set before the click, since the window is dealt with while it is open. It notes
    // the window's name and closes it, so the next button can be tried.
    const auto open = [&](const char *window, QPushButton *button) {
        test::whenShown(q(window), [&](QWidget *w) {
            opened << w->objectName();
            w->close();
        });
        button->click();
    };
    // The six windows are opened from inside the hub's own hook, because the hub has to be up
    // while its buttons are used. Closing it at the end lets runNavigation return to the test.
    test::whenShown(q("tjbbForm"), [&](QWidget *hub) {
        open("hyxftjForm", tjbbForm->fcShapeBtn1);
        open("yybbForm", tjbbForm->fcShapeBtn2);
        open("ygglForm", tjbbForm->fcShapeBtn3);
        open("hjgwyjForm", tjbbForm->fcShapeBtn4);
        open("dhsptjForm", tjbbForm->fcShapeBtn5);
        open("hylfForm", tjbbForm->fcShapeBtn6);
        EXPECT_TRUE(hub->isVisible());  // under each window, and after it
        hub->close();
    });
    mainForm->runNavigation(q("统计报表"));
    EXPECT_EQ(opened, (QStringList{q("hyxftjForm"), q("yybbForm"), q("ygglForm"), q("hjgwyjForm"), q("dhsptjForm"),
                                   q("hylfForm")}));
    // The date was set to 2020 before the hub opened. The first of the month shows that the hub's
    // button prepares the window before it is shown and does not just bring it up as it was.
    EXPECT_EQ(ui::dateOf(hylfForm->DateEdit1), QDate(2026, 12, 1));  // as the navigation item prepares it
}

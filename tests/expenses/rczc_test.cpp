// The expense list, its entry dialog, the item list, the pie and the report,
// driven by their controls.
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "expenses/fysz.h"
#include "expenses/fyxm.h"
#include "expenses/rczc.h"
#include "expenses/rczcreport.h"
#include "expenses/rczctj.h"
#include "printing/chart.h"
#include "printing/render.h"
#include "support/pages.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace yoga;

namespace {
// Needed for every Chinese literal, since the controls and the database work with QString.
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

// Drives the real windows. Expenses are either typed through the entry dialog with enter, or put
// straight into the table with book when a test needs past days or names that no longer exist.
class ExpenseWindows : public test::WindowTest {
protected:
    // Goes past the entry dialog, so it can book any day, a zero sum over two rows, or an item and
    // handler found in no list.
    void book(const char *item, double amount, const QDate &day, const char *handler = "超级用户") {
        test::insertRow(db(), q("费用支出"),
                        {{q("日期"), day}, {q("项目名称"), q(item)}, {q("金额"), amount}, {q("经办人"), q(handler)},
                         {q("操作员"), q("超级用户")}});
    }
    // Reads the dataset behind the list, so it reflects the item filter as well as the queried
    // range.
    QStringList listed(const char *column) { return test::shownValues(*rczcForm->ADOQ_fyzc, q(column)); }
    // The entry dialog filled and confirmed while it is up.
    void enter(const std::function<void(TfyszForm *)> &fill) {
        // Only arms the handler; the dialog opens at a click the caller makes later. fill is
        // therefore captured by value, as the caller's lambda is gone by then.
        test::whenShown(q("fyszForm"), [fill](QWidget *) {
            fill(fyszForm);
            // fill may confirm or be refused on its own, so the dialog is confirmed only if it is
            // still up. If that is refused too, it is closed so that the click which opened it can
            // return.
            if (fyszForm->isVisible()) fyszForm->BitBtn2->click();
            if (fyszForm->isVisible()) fyszForm->BitBtn3->click();  // refused: leave it
        });
    }
};

// A whole session from the toolbar: items first, then expenses on them. The windows are nested, so
// each handler is armed before the click that opens its window.
TEST_F(ExpenseWindows, ItemsAddedInTheItemListAndExpensesBookedOnThemFromTheToolbar) {
    test::MessageBoxes boxes;
    bool listShown = false;
    test::whenShown(q("rczcForm"), [&](QWidget *) {
        listShown = true;
        TrczcForm *f = rczcForm;
        // Two items, the second tried twice.
        test::whenShown(q("fyxmForm"), [&](QWidget *) {
            // The third name equals the second once trimmed, so it is refused and the list ends
            // with two items.
            for (const char *name : {" 房租 ", "水电", "水电 "}) {
                fyxmForm->Edit1->setText(q(name));
                fyxmForm->Edit2->setText(q("每月"));
                fyxmForm->SpeedButton1->click();
            }
            EXPECT_EQ(test::shownValues(*fyxmForm->ADODS_fyxm, q("类型名称")), (QStringList{q("房租"), q("水电")}));
            EXPECT_TRUE(fyxmForm->DBGrid1->isColumnHidden(0));
            fyxmForm->SpeedButton3->click();
        });
        f->SpeedButton8->click();
        // Closing the item list closes its dataset, too.
        EXPECT_FALSE(fyxmForm->ADODS_fyxm->isOpen());
        EXPECT_EQ(f->ComboBox1->count(), 1);  // the list's items are read when it opens

        // Unlike the filter box of the list, the entry dialog already offers the new items and
        // picks the first one.
        enter([](TfyszForm *d) {
            EXPECT_EQ(d->AddMode, TfyszForm::Adding);
            EXPECT_EQ(d->ComboBox1->currentText(), q("房租"));
            EXPECT_EQ(d->ComboBox2->currentText(), q("超级用户"));
            EXPECT_EQ(d->CurrencyEdit1->text(), q("0.00"));
            // Confirmed once inside fill to provoke the refusal of 0.00. The second confirmation,
            // with 1500, is made by enter after fill returns.
            d->BitBtn2->click();  // 0 is refused, the dialog stays
            EXPECT_TRUE(d->isVisible());
            d->CurrencyEdit1->setText(q("1500"));
            d->Edit1->setText(q(" 十二月 "));
        });
        f->SpeedButton1->click();
        enter([](TfyszForm *d) {
            d->ComboBox1->setCurrentText(q("水电"));
            d->CurrencyEdit1->setText(q("-20.5"));  // a refund
        });
        f->SpeedButton1->click();
        // The list shows both bookings without being queried again.
        EXPECT_EQ(listed("项目名称"), (QStringList{q("房租"), q("水电")}));
        ASSERT_NE(f->DBGrid1->currentRecord(), nullptr);
        EXPECT_EQ(f->DBGrid1->currentRecord()->str(q("项目名称")), q("水电"));  // the row just booked
        // Closes the list, which lets the toolbar trigger below return.
        f->SpeedButton7->click();
    });
    mainForm->ToolButton3->trigger();
    ASSERT_TRUE(listShown);
    EXPECT_EQ(boxes.texts, (QStringList{q("该类型名称已存在！"), q("金额不能为零！")}));
    // Read from the database rather than the list, to show what was stored: the remark trimmed and
    // the refund with its minus sign.
    const Rows r = db().query(q("select * from [费用支出] order by [编号]"));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.rows[0].date(q("日期")), test::kToday);
    EXPECT_DOUBLE_EQ(r.rows[0].real(q("金额")), 1500);
    EXPECT_EQ(r.rows[0].str(q("备注")), q("十二月"));
    EXPECT_EQ(r.rows[1].str(q("项目名称")), q("水电"));
    EXPECT_DOUBLE_EQ(r.rows[1].real(q("金额")), -20.5);
    EXPECT_FALSE(rczcForm->ADOQ_fyzc->isOpen());
}

// The four bookings lie on different days, so each step can be recognised by its amounts alone.
// The range opens on the last 30 days, which hides the 500.
TEST_F(ExpenseWindows, TheItemNarrowsTheListAtOnceAChangeKeepsTheDayADeletionAsksFirst) {
    test::insertRow(db(), q("费用项目"), {{q("类型名称"), q("房租")}});
    test::insertRow(db(), q("费用项目"), {{q("类型名称"), q("水电")}});
    book("房租", 500, test::kToday.addDays(-40));  // outside the last 30 days
    book("房租", 600, test::kToday.addDays(-3));
    book("水电", 80, test::kToday.addDays(-2));
    book("旧项目", 10, test::kToday.addDays(-1), "已离开的人");  // its item and handler are gone
    TrczcForm *f = rczcForm;
    // Called directly, so the list is filled without its window being shown.
    f->prepare();
    EXPECT_EQ(ui::dateOf(f->DateEdit1), test::kToday.addDays(-30));
    EXPECT_EQ(listed("金额"), (QStringList{q("600"), q("80"), q("10")}));
    EXPECT_TRUE(f->DBGrid1->isColumnHidden(0));

    f->ComboBox1->setCurrentText(q("房租"));
    // Choosing an item takes effect at once; a changed date, as below, is applied with BitBtn1.
    EXPECT_EQ(listed("金额"), QStringList{q("600")});
    ui::setDate(f->DateEdit1, test::kToday.addDays(-60));
    f->BitBtn1->click();
    EXPECT_EQ(listed("金额"), (QStringList{q("500"), q("600")}));  // the query keeps the item

    // A change keeps the day; the list follows with its item still chosen.
    enter([](TfyszForm *d) {
        EXPECT_EQ(d->AddMode, TfyszForm::Modifying);
        EXPECT_EQ(d->CurrencyEdit1->text(), q("600.00"));
        d->CurrencyEdit1->setText(q("650"));
    });
    f->DBGrid1->selectRecord(1);
    // Stands in for a double click on the second row, the 600. The entry dialog's handler is
    // already armed.
    Q_EMIT f->DBGrid1->recordDoubleClicked(1);
    EXPECT_EQ(listed("金额"), (QStringList{q("500"), q("650")}));
    // The amount changed to 650, but the row is still on the day three days back.
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [费用支出] where [金额]=650 and [日期]=:rq"),
                           {{q("rq"), test::kToday.addDays(-3)}}),
              1);

    // An expense whose item and handler are gone: nothing chosen, and saved so.
    f->ComboBox1->setCurrentIndex(0);
    // Rows run from the oldest day to the newest, so the last one is yesterday's. Index 0 has just
    // removed the item filter.
    const int old = f->ADOQ_fyzc->rowCount() - 1;
    ASSERT_EQ(f->ADOQ_fyzc->row(old).str(q("项目名称")), q("旧项目"));
    f->DBGrid1->selectRecord(old);
    // Nothing is typed: enter confirms the dialog as it opened, with both boxes empty because
    // neither name is in their lists.
    enter([](TfyszForm *d) {
        EXPECT_EQ(d->ComboBox1->currentIndex(), -1);
        EXPECT_EQ(d->ComboBox2->currentIndex(), -1);
    });
    f->SpeedButton3->click();
    // Saving with nothing chosen replaces the old item and handler names by empty texts; the
    // amount stays 10.
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [费用支出] where [项目名称]='' and [经办人]='' and [金额]=10")),
              1);

    test::MessageBoxes boxes;
    // Answers are used in the order queued: the first question is cancelled, the second confirmed.
    boxes.answer(false);
    boxes.answer(true);
    f->DBGrid1->selectRecord(0);
    f->SpeedButton2->click();  // cancelled
    f->SpeedButton2->click();
    EXPECT_EQ(boxes.texts, QStringList(2, q("是否要删除该费用信息？")));
    EXPECT_EQ(boxes.captions, QStringList(2, q("提示信息")));
    // Four were booked and only the second click deleted one, the 500 in the top row.
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [费用支出]")), 3);
    EXPECT_EQ(listed("金额"), (QStringList{q("650"), q("80"), q("10")}));
}

// Unwanted counts how often a window appears that must not, here the editor and later the pie.
TEST_F(ExpenseWindows, AnEmptyListAndAnImpossibleRangeDoNothing) {
    TrczcForm *f = rczcForm;
    f->prepare();
    test::MessageBoxes boxes;
    test::Unwanted editor(fyszForm);
    f->SpeedButton3->click();
    f->SpeedButton2->click();
    EXPECT_EQ(editor.shown, 0);
    EXPECT_TRUE(boxes.texts.isEmpty());

    book("房租", 600, test::kToday);
    f->BitBtn1->click();
    ASSERT_EQ(f->ADOQ_fyzc->rowCount(), 1);
    // Start tomorrow, end today. Both the query and the pie refuse this range, each with its own
    // message, which is why the text is expected twice.
    ui::setDate(f->DateEdit1, test::kToday.addDays(1));
    test::Unwanted pie(rczctjForm);
    f->BitBtn1->click();
    f->BitBtn2->click();
    EXPECT_EQ(boxes.texts, QStringList(2, q("开始日期不能大于结束日期！")));
    EXPECT_EQ(pie.shown, 0);
    EXPECT_EQ(f->ADOQ_fyzc->rowCount(), 1);  // as it was
}

// The totals are 房租 400, 水电 100, 退款 -30 and 杂费 0, so two slices are left to share 500.
TEST_F(ExpenseWindows, ThePieLeavesOutWhatIsNotAboveZeroAndTheReportSumsEveryRowShown) {
    const QDate day = test::kToday.addDays(-5);
    book("房租", 500, day);
    book("房租", -100, day);
    book("水电", 100, day.addDays(1));
    book("退款", -30, day);
    book("杂费", 20, day);
    book("杂费", -20, day);
    test::insertRow(db(), q("费用项目"), {{q("类型名称"), q("房租")}});
    TrczcForm *f = rczcForm;
    f->prepare();
    // Chosen to show that the filter narrows the list and the report but not the pie.
    f->ComboBox1->setCurrentText(q("房租"));
    ASSERT_EQ(f->ADOQ_fyzc->rowCount(), 2);

    QVector<printing::ChartMark> marks;
    test::whenShown(q("rczctjForm"), [&](QWidget *w) {
        // Copied while the pie is up; rejecting the dialog then lets the click return.
        marks = rczctjForm->DBChart1->marks();
        static_cast<QDialog *>(w)->reject();
    });
    f->BitBtn2->click();
    ASSERT_EQ(marks.size(), 2);  // every item of the range, not only the one chosen
    // 400 / 500 = 80% and 100 / 500 = 20%; the negative total does not reduce the whole.
    EXPECT_EQ(marks[0].text, q("房租 80.0%"));
    EXPECT_EQ(marks[1].text, q("水电 20.0%"));

    // A range without expenses: an empty pie.
    ui::setDate(f->DateEdit1, test::kToday.addDays(-100));
    ui::setDate(f->DateEdit2, test::kToday.addDays(-90));
    // Seeded with one blank mark, so the empty result below can only come from the handler having
    // run.
    marks = {{}};
    test::whenShown(q("rczctjForm"), [&](QWidget *w) {
        marks = rczctjForm->DBChart1->marks();
        static_cast<QDialog *>(w)->reject();
    });
    // Draws from the dates typed, with no query of the list in between, so the list keeps its two
    // older rows.
    f->BitBtn2->click();
    EXPECT_TRUE(marks.isEmpty());

    // The report: the rows the list shows (the item chosen), the dates typed.
    printing::Document doc;
    test::whenShown(q("PaskPreview"), [&](QWidget *w) {
        // The report is laid out while the preview is up and kept for the checks below.
        doc = rczcreportForm->QuickRep1->prepare();
        w->close();
    });
    f->SpeedButton5->click();
    ASSERT_EQ(doc.pageCount(), 1);
    // The two 房租 rows still listed, 500 and -100, add up to 400.00, though the heading names the
    // September range typed since: kToday less 100 days and less 90.
    EXPECT_EQ(doc.pages[0].rows(), 2);
    EXPECT_EQ(rczcreportForm->QRLabel2->text, q("查询日期：2026-09-12 至 2026-09-22"));
    EXPECT_EQ(rczcreportForm->QRLabel3->text, q("打印时间：2026-12-21 10:30:00    "));
    const QStringList texts = doc.pages[0].texts();
    EXPECT_TRUE(texts.contains(q("日常支出报表")));
    EXPECT_TRUE(texts.contains(q("金额合计：")));
    EXPECT_TRUE(texts.contains(q("400.00")));
    EXPECT_TRUE(texts.contains(q("-100.00")));
    EXPECT_TRUE(test::pageFaults(doc, 0).isEmpty()) << test::pageFaults(doc, 0).join('\n').toStdString();
    const QString pdf = folder->file(q("rczc.pdf"));
    // An empty text is the expected result of writing the PDF; the page count then reads the file
    // back.
    EXPECT_EQ(printing::writePdf(doc, pdf), QString());
    EXPECT_EQ(test::pdfPages(pdf), 1);
}

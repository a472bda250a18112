// Leave through the windows: the front desk's leave page and the leave list.
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "frontdesk/xzjsr.h"
#include "members/hyqj.h"
#include "members/hyqjlr.h"
#include "members/hyxj.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace yoga;

namespace {
// Drives leave recording, ending and deleting through the real widgets: buttons are clicked,
// dialogs are filled in from callbacks, and message boxes are captured. Results are read in the
// database and again on screen, because the desk's label and grids must be refreshed after each
// change, even one made from the list window. Callbacks are registered before the click that opens
// their dialog, as they run before that click returns. Each test carries its expiry forward from
// 2027-01-20, the date given in SetUp.
QString q(const char *s) { return QString::fromUtf8(s); }
const QDate kToday = test::kToday;  // 2026-12-21
}  // namespace

// Keeps the stored and the displayed expiry as separate helpers, so a window that was not
// refreshed shows up as a difference between the two.
class LeaveWindows : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Both phone fields are filled because a leave stores them joined by a semicolon, mobile
        // number first.
        test::addMember(db(), q("0008"), {{q("会员姓名"), q("张三")}, {q("会员类型"), q("年卡")},
                                          {q("开卡日期"), QDate(2026, 1, 1)}, {q("到期日期"), QDate(2027, 1, 20)},
                                          {q("移动电话"), q("13800000000")}, {q("固定电话"), q("0571-1")}});
        // The quote in the card and the percent sign in the name are there for the list's search,
        // where each must be matched as an ordinary character.
        test::addMember(db(), q("O'9"), {{q("会员姓名"), q("李%四")}});
    }
    // Cuts the stored text to its ten date characters, so a time part does not matter.
    QString expiry() { return test::memberValue(db(), q("0008"), q("到期日期")).toString().left(10); }
    QString shownExpiry() { return deskPanel->Label34->text(); }
    // Ordered by number, so first() is the leave recorded earliest.
    Rows leaves() { return db().query(q("select * from [会员请假] order by [编号]")); }
    // A leave of the desk's member through BitBtn16 and its dialog.
    void recordAtDesk(const QDate &start, const QDate &end) {
        // Guards against a silent pass: if the button opened no dialog, the callback would not run
        // and the check after the click would fail.
        bool shown = false;
        test::whenShown(q("hyqjlrForm"), [&](QWidget *) {
            shown = true;
            ui::setDate(hyqjlrForm->DateEdit1, start);
            ui::setDate(hyqjlrForm->DateEdit2, end);
            hyqjlrForm->BitBtn1->click();
            // A refused dialog stays open and has to be closed here, or the click that opened it
            // would not come back.
            if (hyqjlrForm->isVisible()) hyqjlrForm->reject();  // refused
        });
        deskPanel->BitBtn16->click();
        EXPECT_TRUE(shown);
    }
    // Finds the row by its start date, so the leaves in a test need different starts. With no
    // match the selection stays as it was.
    void selectLeave(const QDate &start) {
        ui::DBGrid *g = deskPanel->DBGrid8;
        for (int i = 0; i < g->dataset()->rowCount(); ++i)
            if (g->dataset()->row(i).date(q("开始日期")) == start) g->selectRecord(i);
    }
};

TEST_F(LeaveWindows, AtTheFrontDeskALeaveIsRecordedEndedAndDeleted) {
    test::MessageBoxes boxes;
    deskPanel->BitBtn16->click();
    // With no member loaded the button only shows this message, so no dialog callback is needed
    // yet.
    EXPECT_EQ(boxes.texts, QStringList{q("请首先选择会员！")});
    deskPanel->LoadMemberPanel(q("0008"));

    bool checked = false;
    test::whenShown(q("hyqjlrForm"), [&](QWidget *) {
        checked = true;
        ThyqjlrForm *f = hyqjlrForm;
        // Opened from the desk, the dialog has its member given: the card is filled in and locked,
        // and the button for picking a member is hidden.
        EXPECT_EQ(f->CallerMode, ThyqjlrForm::FromMainWindow);
        EXPECT_EQ(f->Edit1->text(), q("0008"));
        EXPECT_FALSE(f->Edit1->isEnabled());
        EXPECT_EQ(f->Label11->text(), q("张三"));
        EXPECT_EQ(f->Label14->text(), q("2027-01-20"));
        EXPECT_EQ(ui::dateOf(f->DateEdit1), kToday);
        // The suggested leave is 30 days from today. The tests rely on it where they set only one
        // of the two dates.
        EXPECT_EQ(ui::dateOf(f->DateEdit2), kToday.addDays(30));
        EXPECT_EQ(f->Label16->text(), q("30天"));
        EXPECT_FALSE(f->SpeedButton2->isVisibleTo(f));
        ui::setDate(f->DateEdit2, kToday.addDays(-1));
        // The day count follows the date fields at once and may turn negative. The order of the
        // dates is checked only when BitBtn1 is clicked.
        EXPECT_EQ(f->Label16->text(), q("-1天"));
        f->BitBtn1->click();  // refused: end before start
        // The refusal left the dialog open, so the same one is corrected and confirmed again.
        ui::setDate(f->DateEdit2, kToday.addDays(30));
        f->Edit2->setText(q("出差"));
        f->BitBtn1->click();
    });
    deskPanel->BitBtn16->click();
    ASSERT_TRUE(checked);
    EXPECT_EQ(boxes.last(), q("开始时间不能大于结束时间！"));
    // 2027-01-20 plus 30 days.
    EXPECT_EQ(expiry(), q("2027-02-19"));
    EXPECT_EQ(shownExpiry(), q("2027-02-19"));
    ASSERT_EQ(leaves().size(), 1);
    EXPECT_EQ(leaves().first().str(q("联系电话")), q("13800000000;0571-1"));
    EXPECT_EQ(deskPanel->DBGrid8->dataset()->rowCount(), 1);

    // Ended early, by a double click on the desk's list: back by the days not taken.
    bool ended = false;
    test::whenShown(q("hyxjForm"), [&](QWidget *) {
        ended = true;
        ThyxjForm *f = hyxjForm;
        EXPECT_EQ(f->Label9->text(), q("0008"));
        EXPECT_EQ(f->Label16->text(), kToday.toString(q("yyyy-MM-dd")));
        EXPECT_EQ(f->Label17->text(), kToday.addDays(30).toString(q("yyyy-MM-dd")));
        EXPECT_EQ(ui::dateOf(f->DateEdit1), kToday);
        ui::setDate(f->DateEdit1, kToday.addDays(10));
        f->BitBtn1->click();
    });
    // Emits the grid's signal for row 0 directly, which stands in for a real double click on the
    // only leave.
    Q_EMIT deskPanel->DBGrid8->recordDoubleClicked(0);
    ASSERT_TRUE(ended);
    // The leave shrinks from 30 days to 10, so 20 days come off 2027-02-19.
    EXPECT_EQ(expiry(), q("2027-01-30"));
    EXPECT_EQ(shownExpiry(), q("2027-01-30"));
    EXPECT_EQ(leaves().first().integer(q("请假天数")), 10);

    // A leave that started cannot be deleted; a future one gives its days back.
    selectLeave(kToday);
    deskPanel->BitBtn17->click();
    EXPECT_EQ(boxes.last(), q("假期已经开始执行不能删除，请使用销假功能！"));
    // Starts five days from now, inside the leave that now ends on 2026-12-31, so the dialog must
    // refuse it and the helper closes it.
    recordAtDesk(kToday.addDays(5), kToday.addDays(6));
    EXPECT_EQ(boxes.last(), q("该会员的假期还没完，在假期内不能重复请假。\n该会员的请假到期时间为：2026-12-31！"));
    recordAtDesk(kToday.addDays(40), kToday.addDays(47));
    // 7 more days on top of 2027-01-30.
    EXPECT_EQ(shownExpiry(), q("2027-02-06"));
    selectLeave(kToday.addDays(40));
    // Answers no to the next question only: the second deletion below goes through without the
    // answer being set again.
    boxes.answer(false);
    deskPanel->BitBtn17->click();  // cancelled
    EXPECT_EQ(leaves().size(), 2);
    selectLeave(kToday.addDays(40));
    deskPanel->BitBtn17->click();
    EXPECT_EQ(boxes.captions.last(), q("删除"));
    EXPECT_EQ(leaves().size(), 1);
    // The deleted leave's 7 days are taken back, while the 10 of the started one remain.
    EXPECT_EQ(expiry(), q("2027-01-30"));
    EXPECT_EQ(shownExpiry(), q("2027-01-30"));

    // A leave whose end has come cannot be ended.
    db().exec(q("update [会员请假] set [结束日期]=:e"), {{q("e"), kToday}});
    deskPanel->refreshGrid(MemberGrid::Leaves);
    deskPanel->BitBtn18->click();
    EXPECT_EQ(boxes.last(), q("假期结束时间已到，不能销假！"));
}

TEST_F(LeaveWindows, TheListQueriesByDayRecordedAndCardOrName) {
    // Inserted directly, since the recorded date must vary. With a range starting 30 days back,
    // the first row is one day too old, the second falls at 18:00 on the last day, and the third
    // lies exactly on the first day.
    test::insertRow(db(), q("会员请假"), {{q("会员卡号"), q("O'9")}, {q("会员姓名"), q("李%四")},
                                          {q("请假日期"), kToday.addDays(-31)}, {q("开始日期"), kToday},
                                          {q("结束日期"), kToday.addDays(2)}});
    test::insertRow(db(), q("会员请假"), {{q("会员卡号"), q("0008")}, {q("会员姓名"), q("张三")},
                                          {q("请假日期"), q("2026-12-21 18:00:00")}, {q("开始日期"), kToday},
                                          {q("结束日期"), kToday.addDays(2)}});
    test::insertRow(db(), q("会员请假"), {{q("会员卡号"), q("O'9")}, {q("会员姓名"), q("李%四")},
                                          {q("请假日期"), kToday.addDays(-30)}, {q("开始日期"), kToday},
                                          {q("结束日期"), kToday.addDays(2)}});
    ThyqjForm *f = hyqjForm;
    f->prepare();
    EXPECT_EQ(ui::dateOf(f->DateEdit1), kToday.addDays(-30));
    ASSERT_EQ(f->ADOQ_hyqj->rowCount(), 2);  // the last day whole, newest first
    // The other row was inserted later but recorded 30 days earlier, so the order comes from the
    // recorded date and not from insertion.
    EXPECT_EQ(f->ADOQ_hyqj->row(0).str(q("会员卡号")), q("0008"));
    EXPECT_TRUE(f->DBGrid1->isColumnHidden(0));

    struct Case {
        const char *search;
        int rows;
    };
    // Only two rows lie in the date range. A percent sign taken as a wildcard would find both
    // instead of one, and a bare quote would break a query text it was pasted into. Part of a card
    // or name is enough, and a blank search does not filter.
    for (const Case &c : {Case{"'", 1}, Case{"%", 1}, Case{"张", 1}, Case{"08", 1}, Case{"x", 0}, Case{" ", 2}}) {
        f->Edit1->setText(q(c.search));
        f->BitBtn1->click();
        EXPECT_EQ(f->ADOQ_hyqj->rowCount(), c.rows) << c.search;
    }
    test::MessageBoxes boxes;
    ui::setDate(f->DateEdit1, kToday.addDays(1));
    f->BitBtn1->click();
    EXPECT_EQ(boxes.texts, QStringList{q("开始日期不能大于结束日期！")});
    // The last search was the blank one with 2 rows. A refused query must neither clear nor reload
    // it.
    EXPECT_EQ(f->ADOQ_hyqj->rowCount(), 2);  // the last list stays

    f->SpeedButton4->click();
    EXPECT_FALSE(f->ADOQ_hyqj->isOpen());
}

TEST_F(LeaveWindows, FromTheListTheDeskFollowsTheMemberItShows) {
    // The desk shows 0008 throughout, so each change made from the list must also reach its label
    // and grid.
    deskPanel->LoadMemberPanel(q("0008"));
    hyqjForm->prepare();

    // 增加 with the member picked in the dialog.
    bool picked = false;
    test::whenShown(q("hyqjlrForm"), [&](QWidget *) {
        EXPECT_TRUE(hyqjlrForm->Edit1->text().isEmpty());
        EXPECT_TRUE(hyqjlrForm->SpeedButton2->isVisibleTo(hyqjlrForm));
        // Registered inside the outer callback because the picker opens from within the leave
        // dialog, and before the click on SpeedButton2 that shows it.
        test::whenShown(q("xzjsrForm"), [&](QWidget *) {
            picked = true;
            EXPECT_EQ(xzjsrForm->CallerMode, TxzjsrForm::LeaveCaller);
            xzjsrForm->Edit1->setText(q("张三"));
            xzjsrForm->BitBtn1->click();
        });
        hyqjlrForm->SpeedButton2->click();
        // Picking a member must also bring over the expiry and the joined phones, which the desk
        // would otherwise have supplied.
        EXPECT_EQ(hyqjlrForm->Label14->text(), q("2027-01-20"));
        EXPECT_EQ(hyqjlrForm->MemberPhones, q("13800000000;0571-1"));
        // Only the start moves, so the default end 30 days from today leaves 29 days, and
        // 2027-01-20 becomes 2027-02-18.
        ui::setDate(hyqjlrForm->DateEdit1, kToday.addDays(1));
        hyqjlrForm->BitBtn1->click();
    });
    hyqjForm->SpeedButton1->click();
    ASSERT_TRUE(picked);
    EXPECT_EQ(expiry(), q("2027-02-18"));  // 29 days
    EXPECT_EQ(shownExpiry(), q("2027-02-18"));
    ASSERT_EQ(hyqjForm->ADOQ_hyqj->rowCount(), 1);

    // 销假 of a leave not begun yet, then 删除 of another.
    test::whenShown(q("hyxjForm"), [&](QWidget *) {
        EXPECT_EQ(hyxjForm->CallerMode, ThyxjForm::FromLeaveList);
        EXPECT_EQ(hyxjForm->Label14->text(), q("2027-02-18"));
        EXPECT_EQ(hyxjForm->Label15->text(), q("可用"));
        // The leave starts tomorrow, so ending it today is refused and the dialog stays open for
        // the second try. The new end 11 days from today leaves 10 days.
        ui::setDate(hyxjForm->DateEdit1, kToday);  // before its start
        hyxjForm->BitBtn1->click();
        ui::setDate(hyxjForm->DateEdit1, kToday.addDays(11));
        hyxjForm->BitBtn1->click();
    });
    test::MessageBoxes boxes;
    hyqjForm->SpeedButton2->click();
    EXPECT_EQ(boxes.texts, QStringList{q("销假时间不能小于开始时间！")});
    // The leave went from 29 days to 10, so 19 days come off 2027-02-18.
    EXPECT_EQ(expiry(), q("2027-01-30"));
    EXPECT_EQ(shownExpiry(), q("2027-01-30"));
    EXPECT_EQ(hyqjForm->ADOQ_hyqj->row(0).integer(q("请假天数")), 10);

    // Allowed because the leave starts only tomorrow. Its remaining 10 days go back, which returns
    // the expiry to 2027-01-20.
    hyqjForm->SpeedButton3->click();
    EXPECT_EQ(boxes.last(), q("是否要删除当前记录？"));
    EXPECT_EQ(hyqjForm->ADOQ_hyqj->rowCount(), 0);
    EXPECT_EQ(expiry(), q("2027-01-20"));
    EXPECT_EQ(shownExpiry(), q("2027-01-20"));
    EXPECT_EQ(deskPanel->DBGrid8->dataset()->rowCount(), 0);
}

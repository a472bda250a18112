// Event reminders through the windows: the front desk's reminder page, the
// event reminder window's two pages, the entry and the printed query.
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "frontdesk/gjcx.h"
#include "printing/render.h"
#include "reminders/reminderfields.h"
#include "reminders/sjtx.h"
#include "reminders/sjtxreport.h"
#include "reminders/zjtx.h"
#include "support/pages.h"
#include "support/windows.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace yoga;
using test::kToday;  // 2026-12-21, 10:30

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// Reads the window's dataset and not the database, so it shows whether a list was reloaded after a
// change.
QStringList reminderRows(const Dataset *ds) {
    QStringList out;
    for (int i = 0; i < ds->rowCount(); ++i)
        out << ds->row(i).str(q("提醒类型")) + QLatin1Char('|') + ds->row(i).str(q("提醒时间")) + QLatin1Char('|') +
                   ds->row(i).str(q("提醒内容"));
    return out;
}

// Asks the table itself, apart from what the windows have loaded; ordering by number puts the
// reminders in the order they were added.
Rows stored(Db &db) { return db.query(q("select * from [事件提醒] order by [编号]")); }
}  // namespace

class ReminderWindows : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The two card types become the branches of the settings page's tree.
        test::addCardType(db(), q("年卡"), 0, 365);
        test::addCardType(db(), q("次卡"), 10, 0);
        test::addMember(db(), q("A1"), {{q("会员姓名"), q("张三")}, {q("会员类型"), q("年卡")}, {q("会员生日"), q("12-21")}});
        test::addMember(db(), q("B2"), {{q("会员姓名"), q("王五")}, {q("会员类型"), q("次卡")}, {q("会员生日"), q("12-25")}});
        // The quote, the percent sign and the underscore are special characters in SQL or in its
        // patterns, and the searches below must take them literally.
        test::addMember(db(), q("O'9%"), {{q("会员姓名"), q("李_四")}, {q("会员类型"), q("次卡")}});
    }
    // The entry, run by a step while it is up.
    bool entry(const std::function<void()> &step, const std::function<void(TzjtxForm *)> &fill) {
        // Returned so the caller can assert it. Without it, an entry that did not open would skip
        // the checks in fill and the test would still pass.
        bool shown = false;
        // Must be registered before the step runs, because the step opens the entry and the checks
        // have to happen while it is up.
        test::whenShown(q("zjtxForm"), [&](QWidget *) {
            shown = true;
            fill(zjtxForm);
            // A save that was refused leaves the entry open; closing it here lets the step return.
            if (zjtxForm->isVisible()) zjtxForm->reject();  // refused
        });
        step();
        return shown;
    }
};

TEST_F(ReminderWindows, AtTheFrontDeskAReminderForTodayShowsAtOnceAndEventRemindersAreDeleted) {
    test::MessageBoxes boxes;
    // The member's birthday is today, so the list starts with one derived row.
    deskPanel->LoadMemberPanel(q("A1"));
    Dataset *list = deskPanel->DBGrid4->dataset();
    ASSERT_EQ(reminderRows(list), QStringList{q("生日提醒|12-21|会员生日提醒")});

    // A one-time reminder for today, after a time no clock has.
    ASSERT_TRUE(entry([] { deskPanel->BitBtn9->click(); }, [&](TzjtxForm *f) {
        EXPECT_EQ(f->CallerMode, TzjtxForm::FromMainWindow);
        EXPECT_EQ(f->AddMode, TzjtxForm::Adding);
        EXPECT_EQ(f->Label9->text(), q("A1"));
        EXPECT_EQ(f->Label10->text(), q("张三"));
        EXPECT_EQ(f->MemberType, q("年卡"));
        EXPECT_EQ(f->ComboBox1->currentText(), q("一次性"));
        // Visibility is asked relative to the form, which tells whether the chosen kind shows the
        // control. The fields of the other kinds are hidden.
        EXPECT_TRUE(f->DateEdit1->isVisibleTo(f));
        EXPECT_TRUE(f->MaskEdit1->isVisibleTo(f));
        EXPECT_FALSE(f->MaskEdit2->isVisibleTo(f));
        EXPECT_FALSE(f->ComboBox3->isVisibleTo(f));
        EXPECT_EQ(ui::dateOf(f->DateEdit1), kToday);
        // The entry proposes the current moment, which the test clock holds at 10:30.
        EXPECT_EQ(f->MaskEdit1->text(), q("10:30:00"));
        f->BitBtn1->click();
        EXPECT_EQ(boxes.last(), q("提醒内容不能为空！"));
        f->Memo1->setPlainText(q("回访"));
        f->MaskEdit1->setText(q("25:61:00"));
        f->BitBtn1->click();
        EXPECT_EQ(boxes.last(), q("提醒时间不正确！"));
        // Both refused clicks have stored nothing and left the entry open, so the same entry can
        // be corrected and saved.
        EXPECT_TRUE(stored(db()).empty());
        f->MaskEdit1->setText(q("09:00:00"));
        f->BitBtn1->click();
    }));
    // The test does not refresh the list itself; saving from the front desk has to bring the new
    // row in.
    EXPECT_EQ(reminderRows(list), (QStringList{q("生日提醒|12-21|会员生日提醒"), q("一次性提醒|2026-12-21 09:00:00|回访")}));

    // A yearly one is stored in its form and waits for its day.
    ASSERT_TRUE(entry([] { deskPanel->BitBtn9->click(); }, [](TzjtxForm *f) {
        // The list's positions have to follow the EventKind values, since the enum is used
        // directly as the index.
        f->ComboBox1->setCurrentIndex(YearlyEvent);
        EXPECT_FALSE(f->DateEdit1->isVisibleTo(f));
        EXPECT_TRUE(f->ComboBox3->isVisibleTo(f));
        EXPECT_TRUE(f->MaskEdit4->isVisibleTo(f));
        // A yearly reminder is proposed for today's month and day.
        EXPECT_EQ(f->ComboBox3->currentText(), q("12"));
        EXPECT_EQ(f->ComboBox4->currentText(), q("21"));
        setListText(f->ComboBox4, q("30"));
        setListText(f->ComboBox3, q("02"));
        f->MaskEdit4->setText(q("09:30:00"));
        f->Memo1->setPlainText(q("  年度回访  "));
        f->BitBtn1->click();  // 02-30: refused
        setListText(f->ComboBox3, q("03"));
        setListText(f->ComboBox4, q("12"));
        f->BitBtn1->click();
    }));
    // The later save with 03-12 raised no message, so the last one is still the refusal of 02-30.
    EXPECT_EQ(boxes.last(), q("提醒时间不正确！"));
    Rows rows = stored(db());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.rows[1].integer(q("提醒类型")), 3);
    EXPECT_EQ(rows.rows[1].str(q("提醒时间")), q("03-12 09:30:00"));
    EXPECT_EQ(rows.rows[1].str(q("提醒内容")), q("年度回访"));
    // 03-12 is not today, so the stored reminder does not join the birthday and the one-time row.
    EXPECT_EQ(list->rowCount(), 2);

    // The birthday row cannot be deleted; an event reminder goes with its twin.
    deskPanel->DBGrid4->selectRecord(0);
    deskPanel->BitBtn10->click();
    EXPECT_EQ(boxes.last(), q("该类型的提醒不能删除！"));
    // Written behind the window's back, so the grid must be refreshed before it can show the twin.
    test::addEventReminder(db(), q("A1"), 0, q("2026-12-21 09:00:00"), q("回访"));
    deskPanel->refreshGrid(MemberGrid::Reminders);
    ASSERT_EQ(list->rowCount(), 3);
    deskPanel->DBGrid4->selectRecord(1);
    // Answers the next question with no; the deletion after it is confirmed again.
    boxes.answer(false);
    deskPanel->BitBtn10->click();
    // The two twins and the yearly reminder are still there after the refusal to delete.
    EXPECT_EQ(stored(db()).size(), 3);
    deskPanel->DBGrid4->selectRecord(2);
    deskPanel->BitBtn10->click();
    EXPECT_EQ(boxes.last(), q("是否要删除当前记录？"));
    EXPECT_EQ(boxes.captions.last(), q("删除"));
    rows = stored(db());
    // Deleting the selected twin removed both, 3 - 2 = 1, leaving the yearly reminder.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().str(q("提醒内容")), q("年度回访"));
    EXPECT_EQ(reminderRows(list), QStringList{q("生日提醒|12-21|会员生日提醒")});
}

TEST_F(ReminderWindows, TheSettingsPageKeepsEveryMembersReminders) {
    test::addEventReminder(db(), q("A1"), 1, q("08:00:00"), q("早课"));
    test::addEventReminder(db(), q("A1"), 2, q("05 09:00:00"), q("月初"));
    test::addEventReminder(db(), q("B2"), 1, q("07:00:00"), q("B的"));
    test::MessageBoxes boxes;
    bool shown = false;
    // Registered before the navigation at the end of the test, which opens the window and runs
    // this body while it is up.
    test::whenShown(q("sjtxForm"), [&](QWidget *) {
        shown = true;
        TsjtxForm *f = sjtxForm;
        EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet1);
        f->PageControl1->setCurrentWidget(f->TabSheet2);
        Dataset *members = f->DBGrid1->dataset();
        Dataset *reminders = f->DBGrid2->dataset();
        EXPECT_EQ(test::shownValues(*reminders, q("提醒内容")), (QStringList{q("早课"), q("月初")}));  // the first member's
        ASSERT_EQ(f->TreeView1->topLevelItemCount(), 1);
        QTreeWidgetItem *root = f->TreeView1->topLevelItem(0);
        EXPECT_EQ(root->text(0), q("所有等级"));
        ASSERT_EQ(root->childCount(), 2);

        // A type, then a search with quotes and wildcards matched literally;
        // the reminders stay those of the member last clicked.
        QTreeWidgetItem *counted = root->child(0)->text(0) == q("次卡") ? root->child(0) : root->child(1);
        // The type branch narrows the members to the two who hold that card.
        f->TreeView1Click(counted);
        EXPECT_EQ(test::shownValues(*members, q("会员卡号")), (QStringList{q("B2"), q("O'9%")}));
        // A1 has left the member list, but the two reminders shown are still A1's, as no member
        // was clicked.
        EXPECT_EQ(reminders->rowCount(), 2);
        // Taken as a wildcard, the underscore would match any member with a name; taken literally,
        // it is found just in 李_四.
        f->Edit1->setText(q("_"));
        f->BitBtn1->click();
        EXPECT_EQ(test::shownValues(*members, q("会员卡号")), QStringList{q("O'9%")});
        // The quote must not end the SQL text early, and the percent sign must match itself.
        f->Edit1->setText(q("'9%"));
        f->BitBtn1->click();
        EXPECT_EQ(test::shownValues(*members, q("会员卡号")), QStringList{q("O'9%")});
        // The root drops both the type and the search, though the search box still holds its text.
        f->TreeView1Click(root);
        EXPECT_EQ(members->rowCount(), 3);
        // The search window opens from the click below, so its answers have to be waiting
        // beforehand.
        test::whenShown(q("gjcxForm"), [](QWidget *) {
            gjcxForm->Edit2->setText(q("王"));
            gjcxForm->BitBtn1->click();
        });
        f->SpeedButton1->click();
        EXPECT_EQ(test::shownValues(*members, q("会员卡号")), QStringList{q("B2")});
        // This click makes B2 the current member, which loads that member's reminders and decides
        // whom the next entry is for.
        test::clickCell(f->DBGrid1, 0);
        EXPECT_EQ(test::shownValues(*reminders, q("提醒内容")), QStringList{q("B的")});

        // Added for the member selected, changed by a double click, deleted.
        EXPECT_TRUE(entry([f] { f->BitBtn2->click(); }, [](TzjtxForm *e) {
            EXPECT_EQ(e->CallerMode, TzjtxForm::FromEventWindow);
            EXPECT_EQ(e->Label9->text(), q("B2"));
            e->ComboBox1->setCurrentIndex(DailyEvent);
            e->MaskEdit2->setText(q("18:00:00"));
            e->Memo1->setPlainText(q("晚课"));
            e->BitBtn1->click();
        }));
        ASSERT_EQ(reminders->rowCount(), 2);
        // After a save the grid is expected to stand on the new row, so its index is taken from
        // the grid.
        const int added = f->DBGrid2->currentRecordIndex();
        EXPECT_EQ(reminders->row(added).str(q("提醒内容")), q("晚课"));
        EXPECT_EQ(reminders->row(added).str(q("会员类型")), q("次卡"));
        // Sends the grid's own signal in place of a real double click, with the record to change.
        EXPECT_TRUE(entry([&] { Q_EMIT f->DBGrid2->recordDoubleClicked(added); }, [](TzjtxForm *e) {
            EXPECT_EQ(e->AddMode, TzjtxForm::Modifying);
            // The stored number and time are split back into the controls of their kind before
            // anything is changed.
            EXPECT_EQ(e->ComboBox1->currentIndex(), int(DailyEvent));
            EXPECT_TRUE(e->MaskEdit2->isVisibleTo(e));
            EXPECT_EQ(e->MaskEdit2->text(), q("18:00:00"));
            EXPECT_EQ(e->Memo1->toPlainText(), q("晚课"));
            // With a new kind the save reads that kind's controls: day 31 and 07:15:00 become 31
            // 07:15:00, and the daily field no longer counts.
            e->ComboBox1->setCurrentIndex(MonthlyEvent);
            setListText(e->ComboBox2, q("31"));
            e->MaskEdit3->setText(q("07:15:00"));
            e->BitBtn1->click();
        }));
        // The index is asked for again, so the check follows the current row instead of relying on
        // the old position.
        EXPECT_EQ(reminders->row(f->DBGrid2->currentRecordIndex()).str(q("提醒时间")), q("31 07:15:00"));
        EXPECT_EQ(reminders->row(f->DBGrid2->currentRecordIndex()).str(q("会员卡号")), q("B2"));
        // Holds for one question: the first click deletes nothing, and the second, left to the
        // usual answer, deletes the row.
        boxes.answer(false);
        f->BitBtn4->click();
        EXPECT_EQ(reminders->rowCount(), 2);
        f->BitBtn4->click();
        EXPECT_EQ(boxes.captions.last(), q("删除"));
        EXPECT_EQ(test::shownValues(*reminders, q("提醒内容")), QStringList{q("B的")});
        f->SpeedButton3->click();
    });
    mainForm->runNavigation(q("事件提醒"));
    ASSERT_TRUE(shown);
    EXPECT_FALSE(sjtxForm->isVisible());
    // These datasets belong to the data module and outlive the window, so closing it has to close
    // them and lift the member filter; otherwise the next user would inherit both.
    EXPECT_FALSE(korvtDMForm->ADODS_hyxx->isOpen());
    EXPECT_FALSE(korvtDMForm->ADODS_hyxx->filtered());
    EXPECT_FALSE(korvtDMForm->ADODS_sjtx->isOpen());
    // Three reminders were set up, one was added and that one deleted, so three remain.
    EXPECT_EQ(stored(db()).size(), 3);
}

TEST_F(ReminderWindows, TheQueryPageListsBirthdaysWithinSevenDaysAndPrintsThem) {
    test::MessageBoxes boxes;
    // Declared outside the window's step because the pages are examined after the window has
    // closed.
    std::vector<printing::Document> printed;
    bool shown = false;
    test::whenShown(q("sjtxForm"), [&](QWidget *) {
        shown = true;
        TsjtxForm *f = sjtxForm;
        EXPECT_EQ(f->ComboBox1->currentText(), q("所有提醒"));
        EXPECT_TRUE(f->DateEdit1->isVisibleTo(f));
        // With every kind selected the date fields are shown but disabled, as the query takes no
        // bounds.
        EXPECT_FALSE(f->DateEdit1->isEnabled());
        EXPECT_FALSE(f->Edit2->isVisibleTo(f));
        EXPECT_EQ(f->Edit2->text(), q("0"));
        EXPECT_EQ(f->MaskEdit1->text(), q("10:30:00"));
        const auto print = [&] {
            // The preview opens from the print button, so the handler is set first; it keeps the
            // laid-out document and closes the preview so that printing can end.
            test::whenShown(q("PaskPreview"), [&](QWidget *w) {
                printed.push_back(sjtxreportForm->QuickRep1->prepare());
                w->close();
            });
            f->BitBtn6->click();
        };
        print();  // right after opening: the headings of an empty list
        EXPECT_EQ(sjtxreportForm->QRLabel2->text, q("查询类型：所有提醒"));

        f->ComboBox1->setCurrentIndex(1);
        // Birthdays are bounded by a number of days, so that field takes the place of the dates.
        EXPECT_TRUE(f->Edit2->isVisibleTo(f));
        EXPECT_FALSE(f->DateEdit1->isVisibleTo(f));
        // Seven days from 12-21 reach 12-28 and so include both birthdays, today's and the one on
        // 12-25.
        f->Edit2->setText(q("7"));
        f->BitBtn5->click();
        EXPECT_EQ(test::shownValues(*f->DBGrid3->dataset(), q("会员姓名")), (QStringList{q("张三"), q("王五")}));
        print();
        EXPECT_EQ(sjtxreportForm->QRLabel2->text, q("查询类型：生日提醒"));
        EXPECT_EQ(sjtxreportForm->QRLabel3->text, q("打印时间：2026-12-21 10:30:00"));

        // Position 5 is the daily kind, whose closing time is read from MaskEdit2.
        f->ComboBox1->setCurrentIndex(5);
        f->MaskEdit2->setText(q("25:61:00"));
        f->BitBtn5->click();
        EXPECT_EQ(boxes.last(), q("提醒时间不正确！"));
        // A refused query keeps the two birthdays of the last one on show.
        EXPECT_EQ(f->DBGrid3->dataset()->rowCount(), 2);
        f->BitBtn7->click();
    });
    showEventReminders();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(korvtDMForm->dataset(q("ADODS_tmpsjtx"))->isOpen());
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].pageCount(), 1);
    // An empty list still gives a page with its title and headings, but no rows.
    EXPECT_EQ(printed[0].pages[0].rows(), 0);
    const QStringList texts = printed[1].pages[0].texts();
    for (const char *caption : {"会员提醒查询", "会员卡号", "会员姓名", "会员类型", "提醒类型", "提醒时间", "提醒内容"}) {
        EXPECT_TRUE(printed[0].pages[0].texts().contains(q(caption))) << caption;
        EXPECT_TRUE(texts.contains(q(caption))) << caption;
    }
    EXPECT_EQ(printed[1].pages[0].rows(), 2);
    EXPECT_TRUE(texts.contains(q("12-25")));
    EXPECT_EQ(test::pageFaults(printed[1], 0), QStringList());
    const QString pdf = folder->file(q("reminders.pdf"));
    // The result is an error text, so an empty string means the file was written.
    EXPECT_EQ(printing::writePdf(printed[1], pdf), QString());
    EXPECT_EQ(test::pdfPages(pdf), 1);
}

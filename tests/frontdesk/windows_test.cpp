/*
 * Runs the check-in dialog and the daily reminder window through their own widgets against a test
 * database, then compares boxes, labels and table rows with the expected texts. The openers block
 * while their window is up, so a test first registers a callback with test::whenShown and then
 * calls the opener; the callback reads what it needs and has to end the window, or the opener
 * would not return. Values seen in a callback go into locals and are checked afterwards. The form
 * pointers stay readable after closing, which is how Confirmed, the timer and the tab texts are
 * tested.
 */
#include "access/login.h"
#include "app/mainwindow.h"
#include "data/korvtdm.h"
#include "frontdesk/deskpanel.h"
#include "frontdesk/hydj.h"
#include "frontdesk/mrtx.h"
#include "frontdesk/reminders.h"
#include "support/fakegateway.h"
#include "sms/session.h"
#include "support/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

using namespace yoga;
using test::kToday;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

class CheckInWindow : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        test::addCardType(db(), q("十次卡"), 10, 30);
        test::setReminderDays(db(), 3, 7, 3);
    }
    // Counts the visits of all members together, so a test with two members, such as U1 and U2,
    // checks the total.
    qint64 visits() { return test::scalar(db(), q("select count(*) from [会员登记]")); }
    // Runs the confirmed check-in and presses a button of the dialog; returns
    // the memo as the dialog showed it.
    QString checkIn(const QString &card, const char *button) {
        QString memo;
        // memo is captured by reference, which works because the callback runs inside
        // ConfirmedCheckIn, before this function returns. The text is read before the click, since
        // the click ends the dialog.
        test::whenShown(QStringLiteral("hydjForm"), [&memo, button](QWidget *w) {
            memo = w->findChild<QTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
            w->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });
        ConfirmedCheckIn(card);
        return memo;
    }
};

TEST_F(CheckInWindow, ARefusedMemberSeesTheDialogAndNothingIsRecorded) {
    test::addMember(db(), q("H1"), {{q("会员状态"), q("禁用")}, {q("会员生日"), q("12-21")}});
    test::MessageBoxes boxes;
    const QString memo = checkIn(q("H1"), "BitBtn1");
    // The text makes four blocks: 0 empty, 1 the birthday, 2 empty, 3 the refusal. The colour
    // checks below rely on this, taking block 1 as a reminder and the last block as the refusal.
    EXPECT_EQ(memo, q("\n该会员今天过生日。\n\n该会员的状态为不可用，不能登记！"));
    EXPECT_EQ(boxes.texts, QStringList{q("该会员的状态为不可用，不能登记！")});
    EXPECT_EQ(visits(), 0);
    // Confirmed records the button and not the outcome: it is 1 here although no visit was
    // written.
    EXPECT_EQ(hydjForm->Confirmed, 1);
    // The refusal stands out from the reminders; the note names the button as it reads.
    const QTextDocument *doc = hydjForm->Memo1->document();
    // Takes the colour of the block's first fragment. Ask it for a block with text only, because
    // an empty block has no fragment.
    const auto colour = [](const QTextBlock &b) { return b.begin().fragment().charFormat().foreground().color(); };
    EXPECT_EQ(colour(doc->lastBlock()), QColor(220, 0, 0));
    EXPECT_NE(colour(doc->findBlockByNumber(1)), QColor(220, 0, 0));
    EXPECT_TRUE(hydjForm->Label2->text().contains(q("“") + hydjForm->BitBtn2->text() + q("”")));
}

TEST_F(CheckInWindow, TheDialogsLastVisitStaysTheVisitBeforeThisOneUntilTheNextLookup) {
    test::addMember(db(), q("H4"), {{q("开卡日期"), kToday.addDays(-9)}, {q("会员类型"), q("十次卡")}, {q("有效次数"), 5}});
    // Written straight into the table, so this earlier visit moves no counter. That is why Label29
    // reads 1次 after the check-in although two visits are stored, while Label32 falls from 5 to 4.
    test::insertRow(db(), q("会员登记"), {{q("会员卡号"), q("H4")}, {q("登记时间"), q("2026-12-01 08:00:00")}});
    deskPanel->LoadMemberPanel(q("H4"));
    test::MessageBoxes boxes;
    checkIn(q("H4"), "BitBtn1");
    EXPECT_EQ(boxes.texts, QStringList{q("登记成功，欢迎光临！")});
    // The check-in refreshes the counters and the list, whose row 0 is the new visit, but leaves
    // the last visit at the value loaded before. Only the second LoadMemberPanel moves it to
    // 10:30.
    EXPECT_EQ(deskPanel->Label36->text(), q("2026-12-01 08:00:00"));
    EXPECT_EQ(deskPanel->Label29->text(), q("1次"));  // the counters follow
    EXPECT_EQ(deskPanel->Label32->text(), q("4次"));
    EXPECT_EQ(deskPanel->DBGrid1->cellText(0, q("登记时间")), q("2026-12-21 10:30:00"));
    deskPanel->LoadMemberPanel(q("H4"));
    EXPECT_EQ(deskPanel->Label36->text(), q("2026-12-21 10:30:00"));
}

TEST_F(CheckInWindow, ConfirmedCheckInRecordsThenGreetsThenTestsTheSmsLogin) {
    test::addMember(db(), q("H2"), {{q("会员类型"), q("十次卡")}, {q("有效次数"), 3}, {q("有效天数"), 30}});
    smsSession().SmsOnCheckIn = true;  // not logged in to the gateway
    test::MessageBoxes boxes;
    // Starts at -1 so that a box that never came differs from one that came before the visit was
    // written, which would give 0. The expected 1 proves that recording precedes the SMS login
    // test.
    qint64 visitsWhenSmsRefused = -1;
    boxes.onBox = [&](const QString &text) {
        if (text == q("请先登录再发短信！")) visitsWhenSmsRefused = visits();
    };
    const QString memo = checkIn(q("H2"), "BitBtn1");
    EXPECT_EQ(memo, q("\n\n该会员还未开卡，首次登记时间为开卡时间。"));
    EXPECT_EQ(boxes.texts, (QStringList{q("登记成功，欢迎光临！"), q("请先登录再发短信！")}));
    EXPECT_EQ(visitsWhenSmsRefused, 1);  // the visit stays recorded
    EXPECT_EQ(visits(), 1);
    EXPECT_EQ(test::memberValue(db(), q("H2"), q("有效次数")).toInt(), 2);
}

TEST_F(CheckInWindow, CheckInSmsGoesToTheMembersMobile) {
    test::addMember(db(), q("S1"), {{q("开卡日期"), kToday}, {q("移动电话"), q("13800000000")}});
    test::FakeGateway gateway;
    gateway.answer.body = test::FakeGateway::reply(q("操作成功"));
    smsSession().SmsOnCheckIn = true;
    // The login state is compared as text, and the remaining count is text as well: one accepted
    // message takes it from 10 to 9.
    smsSession().SmsLoginState = q("已登录");
    smsSession().SmsRemaining = q("10");
    smsSession().SmsUrl = gateway.url();
    test::MessageBoxes boxes;
    checkIn(q("S1"), "BitBtn1");
    EXPECT_EQ(boxes.texts, (QStringList{q("登记成功，欢迎光临！"), q("短信发送成功！")}));
    ASSERT_EQ(gateway.requests.size(), 1);
    EXPECT_TRUE(gateway.body(0).contains("13800000000"));
    EXPECT_EQ(smsSession().SmsRemaining, q("9"));

    // The same gateway now answers with a failure. The request still goes out, making two, but
    // boxes.texts keeps the two entries of the confirmed check-in and the visit is recorded
    // regardless.
    gateway.answer.body = test::FakeGateway::reply(q("余额不足"));
    EXPECT_TRUE(UnattendedCheckIn(q("S1")));  // quiet: no box for the gateway's answer
    EXPECT_EQ(gateway.requests.size(), 2);
    EXPECT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(visits(), 2);

    // Quiet does not cover a missing login: that box appears in the unattended path too. The visit
    // is stored all the same, the third for this card.
    smsSession().SmsLoginState = q("未登录");
    EXPECT_TRUE(UnattendedCheckIn(q("S1")));
    EXPECT_EQ(boxes.last(), q("请先登录再发短信！"));
    EXPECT_EQ(visits(), 3);
}

TEST_F(CheckInWindow, CancelWritesNothingAndShowsNoBox) {
    test::addMember(db(), q("H3"), {{q("开卡日期"), kToday}});
    test::MessageBoxes boxes;
    EXPECT_EQ(checkIn(q("H3"), "BitBtn2"), q("\n\n\n\n\n无提醒内容"));
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(visits(), 0);
    EXPECT_EQ(hydjForm->Confirmed, 0);
}

TEST_F(CheckInWindow, EveryOpeningHasTheFocusOnConfirmWhateverTheLastOneEndedOn) {
    test::addMember(db(), q("K1"), {{q("开卡日期"), kToday}});
    test::MessageBoxes boxes;
    // Each opening gets its keys; the focus is read before them.
    const auto open = [&](std::initializer_list<Qt::Key> keys) {
        QString focused;
        // keys refers to the array behind the caller's braces, which lives until the open() call
        // ends. The callback runs within that call, so the copy of the list is still valid. A
        // window without focus yields an empty name and fails the comparison instead of crashing.
        test::whenShown(QStringLiteral("hydjForm"), [&focused, keys](QWidget *w) {
            QWidget *f = test::focusIn(w);
            focused = f ? f->objectName() : QString();
            test::pressKeys(w, keys);
            if (w->isVisible()) w->close();  // a key that did nothing: do not hang
        });
        ConfirmedCheckIn(q("K1"));
        return focused;
    };
    EXPECT_EQ(open({Qt::Key_Return}), q("BitBtn1"));
    EXPECT_EQ(visits(), 1);
    // The focus is read before Tab moves it, hence BitBtn1 is expected even here. Return then
    // presses the cancel button, so Confirmed drops to 0 and the count stays at 1.
    EXPECT_EQ(open({Qt::Key_Tab, Qt::Key_Return}), q("BitBtn1"));  // Tab to 取消
    EXPECT_EQ(hydjForm->Confirmed, 0);
    EXPECT_EQ(visits(), 1);
    EXPECT_EQ(open({Qt::Key_Enter}), q("BitBtn1"));  // not on 取消, where the last one ended
    EXPECT_EQ(visits(), 2);
    EXPECT_EQ(boxes.texts, (QStringList{q("登记成功，欢迎光临！"), q("登记成功，欢迎光临！")}));
}

TEST_F(CheckInWindow, DialogShowsThePhotoWhenItsFileExists) {
    const QString photo = folder->file(q("photo.png"));
    // The pixels are never set; the test needs a loadable file, not a particular picture. P2 below
    // points to a path in the same folder where nothing is written.
    QImage(40, 50, QImage::Format_RGB32).save(photo);
    test::addMember(db(), q("P1"), {{q("会员照片"), photo}, {q("开卡日期"), kToday}});
    test::addMember(db(), q("P2"), {{q("会员照片"), folder->file(q("missing.png"))}, {q("开卡日期"), kToday}});
    bool photoShown = false, defaultShown = false;
    test::whenShown(QStringLiteral("hydjForm"), [&](QWidget *) {
        photoShown = !hydjForm->Image2->isHidden() && hydjForm->Image1->isHidden();
        hydjForm->BitBtn2->click();
    });
    ConfirmedCheckIn(q("P1"));
    test::whenShown(QStringLiteral("hydjForm"), [&](QWidget *) {
        defaultShown = hydjForm->Image2->isHidden() && !hydjForm->Image1->isHidden();
        hydjForm->BitBtn2->click();
    });
    ConfirmedCheckIn(q("P2"));
    EXPECT_TRUE(photoShown);
    EXPECT_TRUE(defaultShown);
}

TEST_F(CheckInWindow, ButtonNeedsTheRightAndAMember) {
    test::MessageBoxes boxes;
    CheckInButton();
    EXPECT_EQ(boxes.last(), q("请首先选择会员！"));
    setOperatorName(q("张三"));
    // Still no member is chosen, yet the box now speaks of the missing right: the right is tested
    // before the member.
    CheckInButton();
    EXPECT_EQ(boxes.last(), q("对不起，您无权进行学员登记操作！"));
    EXPECT_FALSE(UnattendedCheckIn());
    EXPECT_EQ(visits(), 0);
}

TEST_F(CheckInWindow, UnattendedRefusesAtOnceOrRecordsQuietly) {
    // The expiry day itself no longer counts as valid: a card ending on kToday is refused.
    test::addMember(db(), q("U1"), {{q("到期日期"), kToday}});
    test::addMember(db(), q("U2"), {{q("开卡日期"), kToday}});
    test::MessageBoxes boxes;
    EXPECT_FALSE(UnattendedCheckIn(q("U1")));
    EXPECT_EQ(boxes.texts, QStringList{q("该会员已经到期，请续费！")});
    EXPECT_TRUE(UnattendedCheckIn(q("U2")));
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(visits(), 1);
    EXPECT_EQ(test::memberValue(db(), q("U2"), q("刷卡次数")).toInt(), 1);
}

TEST_F(CheckInWindow, DeletingAVisitIsForTheSuperUserAfterConfirmation) {
    test::addMember(db(), q("V1"), {{q("会员类型"), q("十次卡")}, {q("有效次数"), 3}});
    ASSERT_TRUE(UnattendedCheckIn(q("V1")));
    // The id is kept before the deletion, because the last call needs it when the row no longer
    // exists.
    const qint64 id = test::scalar(db(), q("select [编号] from [会员登记]"));
    test::MessageBoxes boxes;
    setOperatorName(q("张三"));
    DeleteVisit();
    EXPECT_EQ(boxes.last(), q("只有超级用户可以进行删除登记操作！"));
    setOperatorName(q("超级用户"));
    // The refusal holds for one question; the next DeleteVisit is answered with yes without
    // another call. The three boxes are thus the missing right and the question twice.
    boxes.answer(false);
    DeleteVisit();
    EXPECT_EQ(boxes.last(), q("确定删除本次登记记录吗？"));
    EXPECT_EQ(visits(), 1);
    DeleteVisit();  // confirmed: the visit selected in the panel's list goes
    EXPECT_EQ(boxes.texts.size(), 3);
    EXPECT_EQ(visits(), 0);
    EXPECT_EQ(deskPanel->DBGrid1->dataset()->rowCount(), 0);
    // Checking in took 有效次数 from 3 to 2 and the deletion gave it back. Deleting the same id again
    // must not raise it to 4 or push 刷卡次数 below 0.
    DeleteVisit(q("V1"), id);  // already gone: the counters stay
    EXPECT_EQ(test::memberValue(db(), q("V1"), q("刷卡次数")).toInt(), 0);
    EXPECT_EQ(test::memberValue(db(), q("V1"), q("有效次数")).toInt(), 3);
}

class ReminderWindow : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        test::setReminderDays(db(), 3, 7, 3);
        test::addMember(db(), q("N1"), {{q("会员生日"), q("12-22")}, {q("到期日期"), kToday.addDays(1)}});
        // addMember supplies a mobile made of 139 and the card number unless one is given, hence
        // 139N1 for N1. The null string here overrides it and leaves N2 without a number.
        test::addMember(db(), q("N2"), {{q("会员生日"), q("12-21")}, {q("移动电话"), QString()}});
        test::insertRow(db(), q("事件提醒"), {{q("会员卡号"), q("N1")}, {q("提醒类型"), 1},
                                              {q("提醒时间"), q("09:00:00")}, {q("提醒内容"), q("回访")}});
    }
    // Opens the window from the toolbar's opener and runs fn while it is up.
    void whileOpen(std::function<void()> fn) {
        test::whenShown(QStringLiteral("mrtxForm"), [fn](QWidget *) { fn(); });
        openDailyReminders();
    }
};

TEST_F(ReminderWindow, PagesListEachKindAndCloseSavesTheSwitch) {
    saveDailyReminderSwitch(db(), true);
    int rows[4] = {};
    bool kindHidden = false, blinking = false, checked = false;
    QStringList birthdayMobiles;
    whileOpen([&] {
        const ui::DBGrid *grids[] = {mrtxForm->DBGrid1, mrtxForm->DBGrid2, mrtxForm->DBGrid3, mrtxForm->DBGrid4};
        for (int i = 0; i < 4; ++i) rows[i] = grids[i]->dataset()->rowCount();
        kindHidden = mrtxForm->DBGrid1->isColumnHidden(2);
        checked = mrtxForm->CheckBox1->isChecked();
        blinking = mrtxForm->Timer1->isActive() && mrtxForm->Timer1->interval() == 600;
        const bool visible = mrtxForm->Image1->isVisible();
        // Calls the tick directly instead of waiting 600 ms; one tick has to flip the image's
        // visibility, whichever state it was in.
        mrtxForm->Timer1Timer();
        blinking = blinking && mrtxForm->Image1->isVisible() != visible;
        // pageMobiles answers for the current page, so the page is switched first. Index 2 lists
        // both birthdays, 12-22 and 12-21.
        mrtxForm->PageControl1->setCurrentIndex(2);
        birthdayMobiles = mrtxForm->pageMobiles();
        mrtxForm->CheckBox1->setChecked(false);
        // Has to come last: it saves the switch and closes the window, which also stops the timer
        // and closes the dataset.
        mrtxForm->BitBtn1->click();
    });
    EXPECT_EQ(mrtxForm->PageControl1->tabText(0), q("会员到期提醒"));
    EXPECT_EQ((QVector<int>{rows[0], rows[1], rows[2], rows[3]}), (QVector<int>{1, 0, 2, 1}));
    EXPECT_TRUE(kindHidden);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(blinking);
    EXPECT_EQ(birthdayMobiles, QStringList{q("139N1")});  // N2 has no mobile
    EXPECT_FALSE(readDailyReminderSwitch(db()));
    EXPECT_FALSE(mrtxForm->Timer1->isActive());
    EXPECT_FALSE(korvtDMForm->dataset(q("ADODS_mrtx1"))->isOpen());
}

TEST_F(ReminderWindow, TitleBarCloseKeepsTheSwitchAndLoginFollowsIt) {
    saveDailyReminderSwitch(db(), true);
    whileOpen([] {
        mrtxForm->CheckBox1->setChecked(false);
        mrtxForm->close();
    });
    EXPECT_TRUE(readDailyReminderSwitch(db()));

    int shown = 0;
    test::whenShown(QStringLiteral("mrtxForm"), [&shown](QWidget *w) {
        ++shown;
        w->close();
    });
    showDailyRemindersAfterLogin();
    EXPECT_EQ(shown, 1);
    // One expiry, two birthdays and one event make the four rows.
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [每日提醒]")), 4);
    saveDailyReminderSwitch(db(), false);
    // Emptied so that a rebuild would show: with the old rows left in place, a count of 4 would
    // not tell whether the list had been built again.
    db().exec(q("delete from [每日提醒]"));
    showDailyRemindersAfterLogin();  // off: no rebuild, no window
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [每日提醒]")), 0);
}

TEST_F(ReminderWindow, SmsButtonHandsThePageNumbersOn) {
    QStringList passed;
    setSmsWindowOpener([&passed](const QStringList &mobiles) { passed = mobiles; });
    whileOpen([] {
        mrtxForm->PageControl1->setCurrentIndex(3);
        mrtxForm->BitBtn3->click();
        mrtxForm->close();
    });
    // The opener holds a reference to the local passed, so it is removed before the test ends; a
    // later call would otherwise write to a dead variable.
    setSmsWindowOpener({});
    EXPECT_EQ(passed, QStringList{q("139N1")});
}

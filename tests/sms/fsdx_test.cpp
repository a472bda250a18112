// The SMS window through its controls, against a local gateway; and the
// automatic check-in SMS going out once the window has logged in.
#include "app/mainwindow.h"
#include "data/clock.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "frontdesk/gjcx.h"
#include "frontdesk/hydj.h"
#include "frontdesk/mrtx.h"
#include "sms/autosms.h"
#include "sms/fsdx.h"
#include "sms/gateway.h"
#include "sms/session.h"
#include "support/endlessgateway.h"
#include "support/fakegateway.h"
#include "support/windows.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// Counts the paint events of a widget.
class Paints : public QObject {
public:
    explicit Paints(QWidget *w) { w->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};
}  // namespace

class SmsWindow : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SetSmsTimeoutMs(400);
        test::addMember(db(), q("A1"), {{q("会员姓名"), q("张三")}, {q("移动电话"), q("13800000001")}, {q("会员生日"), q("12-21")}});
        test::addMember(db(), q("A2"), {{q("会员姓名"), q("O'Neil")}, {q("移动电话"), QString()}, {q("会员生日"), q("02-29")}});
        test::addMember(db(), q("A3"), {{q("会员姓名"), q("李四")}, {q("移动电话"), q("13800000003")},
                                        {q("会员状态"), q("禁用")}, {q("会员生日"), q("02-28")}});
    }
    void TearDown() override {
        SetSmsTimeoutMs(15000);
        WindowTest::TearDown();
    }
    QStringList listed() {
        QStringList out;
        Dataset *ds = korvtDMForm->ADODS_hyxx;
        ds->fetchAll();
        for (int i = 0; i < ds->rowCount(); ++i) out << ds->row(i).str(q("会员卡号"));
        return out;
    }
    void logInAt(const QString &url) {
        smsSession().SmsUrl = url;
        fsdxForm->Edit1->setText(q("acc"));
        fsdxForm->Edit2->setText(q("pw"));
        fsdxForm->BitBtn19->click();
    }
};

TEST_F(SmsWindow, TheToolbarOpensItOnTheLoginPageFromTheSession) {
    // Set before the window opens, because its fields are filled from the session at that point.
    smsSession().SmsSignature = q("瑜伽馆");
    smsSession().SmsOnTopUp = true;
    // If the window never came up, the checks in the callback would be skipped without a failure;
    // this flag turns that into one.
    bool shown = false;
    test::whenShown(q("fsdxForm"), [&](QWidget *) {
        shown = true;
        TfsdxForm *f = fsdxForm;
        EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet3);
        EXPECT_EQ(f->Edit3->text(), q("瑜伽馆"));
        EXPECT_EQ(f->Memo2->toPlainText(), q("【瑜伽馆】"));
        EXPECT_TRUE(f->CheckBox2->isChecked() && !f->CheckBox1->isChecked() && !f->CheckBox3->isChecked());
        EXPECT_EQ(f->StatusPanel0->text(), q("  登录状态：未登录"));
        EXPECT_EQ(f->StatusPanel2->text(), q("  剩余条数：0条"));
        EXPECT_EQ(f->Edit2->echoMode(), QLineEdit::Password);
        // The style is asked for the mask character because platforms differ in their default;
        // this window must show an asterisk.
        EXPECT_EQ(f->Edit2->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, f->Edit2), '*');
        EXPECT_EQ(listed(), (QStringList{q("A1"), q("A2")}));  // the usable members
        EXPECT_TRUE(f->DBGrid1->isColumnHidden(korvtDMForm->ADODS_hyxx->columns().indexOf(q("会员密码"))));
        // The signature is edited without pressing a save button, so it is the closing through
        // reject() that has to trim and store it.
        f->Edit3->setText(q(" 新签名 "));
        f->reject();
    });
    mainForm->ToolButton11->trigger();
    ASSERT_TRUE(shown);
    // closing keeps the signature and lets the list go
    EXPECT_EQ(smsSession().SmsSignature, q("新签名"));
    EXPECT_EQ(Config::readIni(q("sign")), q("新签名"));
    EXPECT_FALSE(korvtDMForm->ADODS_hyxx->isOpen());
}

TEST_F(SmsWindow, LoggingInShowsTheStateAndAFailureKeepsIt) {
    fsdxForm->prepare();
    TfsdxForm *f = fsdxForm;
    {
        test::MessageBoxes boxes;
        f->BitBtn19->click();
        EXPECT_EQ(boxes.texts, QStringList{q("用户账号不能为空！")});
    }
    test::FakeGateway gateway;
    gateway.answer.body = test::FakeGateway::reply(q("操作成功"), q("50"));
    logInAt(gateway.url());
    EXPECT_EQ(f->Label18->text(), q("用户登录成功"));
    EXPECT_EQ(f->StatusPanel0->text(), q("  登录状态：已登录"));
    EXPECT_EQ(f->StatusPanel1->text(), q("  用户帐号：acc"));
    EXPECT_EQ(f->StatusPanel2->text(), q("  剩余条数：50条"));

    test::FakeGateway down;
    down.answer.status = 500;
    logInAt(down.url());
    EXPECT_TRUE(f->Label18->text().startsWith(q("用户登录失败！")));
    EXPECT_EQ(f->StatusPanel0->text(), q("  登录状态：已登录"));
    EXPECT_EQ(f->StatusPanel2->text(), q("  剩余条数：50条"));
    EXPECT_TRUE(smsSession().loggedIn());

    f->BitBtn20->click();
    EXPECT_EQ(f->Label18->text(), q("用户已注销"));
    EXPECT_TRUE(f->Edit1->text().isEmpty() && f->Edit2->text().isEmpty());
    EXPECT_EQ(f->StatusPanel0->text(), q("  登录状态：未登录"));
    EXPECT_EQ(f->StatusPanel1->text(), q("  用户帐号："));
    EXPECT_EQ(f->StatusPanel2->text(), q("  剩余条数：0条"));
    EXPECT_EQ(down.requests.size(), 1);  // the log-out sent nothing
}

// The login here and an automatic SMS sent over this window, by turns.
TEST_F(SmsWindow, AnEndlessAnswerIsCutOffWhileTheWindowKeepsPainting) {
    test::EndlessGateway gateway;
    smsSession().SmsLoginState = q("已登录");  // an earlier login, which stays
    smsSession().SmsAccount = q("acc");
    smsSession().SmsPassword = q("pw");
    smsSession().SmsRemaining = q("10");
    TfsdxForm *f = fsdxForm;
    f->prepare();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    Paints paints(f);
    QTimer repaint;  // the window asks to be painted again at every turn of the event loop
    QObject::connect(&repaint, &QTimer::timeout, f, [f] { f->update(); });
    repaint.start(0);
    const qint64 peakBefore = test::processPeakMemoryKb();
    ASSERT_GT(peakBefore, 0);
    ASSERT_GT(test::processBytesRead(), 0);
    // Two turns first, not counted: the texts they show are drawn once, so
    // that no font the first drawing loads counts as read from the gateway.
    for (int i = -2; i < 100; ++i) {
        SCOPED_TRACE(i);
        gateway.setPace(test::EndlessGateway::paceOf(i < 0 ? i + 2 : i));
        const int paintsBefore = paints.count;
        int paintsWhileWaiting = -1;
        const qint64 readBefore = test::processBytesRead();
        if (i % 2 == 0) {
            logInAt(gateway.url());
            paintsWhileWaiting = paints.count;
            ASSERT_EQ(f->Label18->text(), q("用户登录失败！短信网关的应答太大。"));
        } else {
            test::MessageBoxes boxes;
            boxes.onBox = [&](const QString &) { paintsWhileWaiting = paints.count; };
            SendAutoSms(SmsKind::CheckIn, true, q("张三"), q("A1"), q("13800000001"), 0, false, f);
            ASSERT_EQ(boxes.texts, QStringList{q("短信发送失败！短信网关的应答太大。")});
        }
        const qint64 read = test::processBytesRead() - readBefore;
        if (i >= 0) {
            ASSERT_LE(read, kLargestSmsAnswer + test::kReadBesides);
        }
        ASSERT_GT(paintsWhileWaiting, paintsBefore);
        ASSERT_TRUE(gateway.allClosed());
    }
    EXPECT_LT(test::processPeakMemoryKb() - peakBefore, 16 * 1024);
    f->reject();
    EXPECT_TRUE(smsSession().loggedIn());
    EXPECT_EQ(smsSession().SmsRemaining, q("10"));
}

TEST_F(SmsWindow, TheMemberPageFiltersAndCollectsTheNumbers) {
    // The date matches A1's birthday, 12-21, which the birthday filter below relies on.
    Clock::set(QDateTime(QDate(2026, 12, 21), QTime(9, 0)));
    fsdxForm->prepare();
    TfsdxForm *f = fsdxForm;
    // The quote must be taken as plain text in the filter; it matches O'Neil alone.
    f->Edit4->setText(q("'"));
    f->BitBtn3->click();
    EXPECT_EQ(listed(), QStringList{q("A2")});
    f->Edit4->setText(q(" "));
    f->BitBtn3->click();
    EXPECT_EQ(listed().size(), 3);  // no search: all, disabled ones too
    // The first click leaves all three members listed, the second leaves the disabled A3 out.
    f->CheckBox4->click();
    EXPECT_EQ(listed().size(), 3);
    f->CheckBox4->click();
    EXPECT_EQ(listed(), (QStringList{q("A1"), q("A2")}));
    // Lists the members that have a phone number. It replaces the filter before it, which is why
    // the disabled A3 is back while A2 drops out.
    f->N1->trigger();
    EXPECT_EQ(listed(), (QStringList{q("A1"), q("A3")}));
    f->N2->trigger();
    EXPECT_EQ(listed(), QStringList{q("A1")});
    // In a year without 29 February, birthdays on that day are listed on the 28th, so A2 appears
    // next to A3.
    Clock::set(QDateTime(QDate(2027, 2, 28), QTime(9, 0)));  // no 29th this year
    f->N2->trigger();
    EXPECT_EQ(listed(), (QStringList{q("A2"), q("A3")}));

    // Goes back to the members with a phone, so each click on BitBtn5 below adds two numbers after
    // the one typed by hand: 1 + 2 + 2 makes five lines.
    f->N1->trigger();
    f->Memo1->setPlainText(q("13900000000"));
    f->BitBtn5->click();
    f->BitBtn5->click();  // the numbers are added again
    EXPECT_EQ(f->Memo1->toPlainText(), q("13900000000\n13800000001\n13800000003\n13800000001\n13800000003"));
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);
    // Leaving the number page first gives the last page check a meaning.
    f->PageControl1->setCurrentWidget(f->TabSheet1);
    f->Edit4->setText(q("无此人"));
    f->BitBtn3->click();
    f->BitBtn5->click();
    // Five lines have four line breaks: an empty list adds neither a number nor a blank line, yet
    // the page still changes.
    EXPECT_EQ(f->Memo1->toPlainText().count(QLatin1Char('\n')), 4);
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);

    // 综合查询: the advanced query's filter on the same list.
    test::whenShown(q("gjcxForm"), [](QWidget *) {
        gjcxForm->Edit2->setText(q("李"));
        gjcxForm->BitBtn1->click();
    });
    // The callback is registered first because this trigger opens the query form. The result
    // includes the disabled A3, so the query's filter also replaces the earlier one.
    f->N3->trigger();
    EXPECT_EQ(listed(), QStringList{q("A3")});
}

TEST_F(SmsWindow, SendingToTypedNumbersNeedsALoginAndReportsTheGateway) {
    fsdxForm->prepare(QStringList{q("13800000001"), q("13800000003")});
    TfsdxForm *f = fsdxForm;
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);
    EXPECT_EQ(f->Memo1->toPlainText(), q("13800000001\n13800000003"));
    f->Memo2->setPlainText(q("明天停课【Velmora软件】"));
    {
        test::MessageBoxes boxes;
        f->BitBtn2->click();
        EXPECT_EQ(boxes.texts, QStringList{q("请先登录，然后再发送短信！")});
        EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet3);
    }
    test::FakeGateway gateway;
    gateway.answer.body = test::FakeGateway::reply(q("操作成功"), q("9"));
    logInAt(gateway.url());
    test::MessageBoxes boxes;
    f->BitBtn2->click();
    EXPECT_EQ(boxes.texts, QStringList{q("短信发送成功！")});
    ASSERT_EQ(gateway.requests.size(), 3);  // login, send, balance
    EXPECT_TRUE(gateway.body(1).contains("&mobile=13800000001%0D%0A13800000003&"));
    EXPECT_EQ(f->StatusPanel2->text(), q("  剩余条数：9条"));

    for (const test::FakeGateway::Answer &a :
         {test::FakeGateway::Answer{200, test::FakeGateway::reply(q("号码有误")), 0, {}},
          test::FakeGateway::Answer{200, "<returnsms><message>", 0, {}},
          test::FakeGateway::Answer{200, test::FakeGateway::reply(q("操作成功")), 2000, {}}}) {
        test::FakeGateway bad;
        bad.answer = a;
        smsSession().SmsUrl = bad.url();
        f->BitBtn2->click();
        EXPECT_TRUE(boxes.last() == q("号码有误！") || boxes.last().startsWith(q("短信发送失败！")))
            << boxes.last().toStdString();
        EXPECT_EQ(f->StatusPanel2->text(), q("  剩余条数：9条"));
    }
    EXPECT_EQ(boxes.texts.size(), 4);
}

TEST_F(SmsWindow, TheNumberCheckSelectsTheFirstBadLine) {
    fsdxForm->prepare();
    TfsdxForm *f = fsdxForm;
    test::MessageBoxes boxes;
    f->Label2Click();
    EXPECT_EQ(boxes.last(), q("手机号码不能为空！"));
    f->Memo1->setPlainText(q("13800000001\n1380000000\n13800000003"));  // its text stands in the line before
    f->Label2Click();
    EXPECT_EQ(boxes.last(), q("有不正确的手机号[1380000000]，请修改后再发送短信！"));
    // A search for 1380000000 would stop in line one, at the start of 13800000001, so the line has
    // to be selected by its position. The selection takes in the line's end, which QTextCursor
    // returns as U+2029.
    EXPECT_EQ(f->Memo1->textCursor().selectedText(), q("1380000000") + QChar(0x2029));
    // The line break at the end must not count as an empty, and thus bad, line.
    f->Memo1->setPlainText(q("13800000001\n13800000003\n"));
    f->Label2Click();
    EXPECT_EQ(boxes.last(), q("检查完成，手机号码全部正确！"));
}

TEST_F(SmsWindow, TheDailyRemindersOpenItOnTheirNumbers) {
    bool shown = false;
    test::whenShown(q("fsdxForm"), [&](QWidget *) {
        shown = true;
        EXPECT_EQ(fsdxForm->PageControl1->currentWidget(), fsdxForm->TabSheet2);
        // Closing the window from the callback lets BitBtn3Click() return.
        fsdxForm->reject();
    });
    mrtxForm->BitBtn3Click();
    EXPECT_TRUE(shown);
}

TEST_F(SmsWindow, WithCheckInSmsSwitchedOnHereTheNextCheckInSendsIt) {
    Clock::set(QDateTime(QDate(2026, 3, 5), QTime(9, 7)));
    test::FakeGateway gateway;
    gateway.answer.body = test::FakeGateway::reply(q("操作成功"), q("10"));
    test::whenShown(q("fsdxForm"), [&](QWidget *) {
        logInAt(gateway.url());
        fsdxForm->CheckBox3->setChecked(true);
        test::MessageBoxes boxes;
        fsdxForm->BitBtn1->click();
        EXPECT_EQ(boxes.texts, QStringList{q("短信设置保存成功！")});
        fsdxForm->reject();
    });
    mainForm->ToolButton11->trigger();
    EXPECT_EQ(test::scalar(db(), q("select [登记短信] from [短信设置]")), -1);

    deskPanel->LoadMemberPanel(q("A1"));
    test::whenShown(q("hydjForm"), [](QWidget *) { hydjForm->BitBtn1->click(); });
    test::MessageBoxes boxes;
    deskPanel->BitBtn5->click();
    EXPECT_EQ(boxes.texts, (QStringList{q("登记成功，欢迎光临！"), q("短信发送成功！")}));
    ASSERT_EQ(gateway.requests.size(), 2);  // the login, then the check-in text
    EXPECT_EQ(gateway.body(1), SmsSendRequest(q("acc"), q("pw"), q("13800000001"),
                                              q("学员：张三(A1)于3月5日 09:07上课登记，勿念【Velmora软件】"))
                                       .toLatin1() +
                                   "\r\n");
    EXPECT_EQ(smsSession().SmsRemaining, q("9"));
}

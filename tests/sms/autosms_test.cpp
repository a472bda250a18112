/*
 * Checks the automatic SMS: its text, when it is sent or refused, what the user sees and how the
 * remaining count changes. Sends go through SendAutoSms() to a fake local gateway, with login
 * data, signature, switches and wait taken from the shared smsSession(). The fixture's logIn()
 * fills that session directly and must run before a send that is meant to reach the gateway.
 * MessageBoxes collects the messages, so a test creates it before the call it watches.
 */
#include "data/clock.h"
#include "data/config.h"
#include "app/mainwindow.h"
#include "sms/autosms.h"
#include "sms/gateway.h"
#include "support/fakegateway.h"
#include "support/windows.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace yoga;

namespace {
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// The note shown while an SMS is going out, when it is up.
QLabel *sendingNote() {
    // The note is looked up by object name among the top-level widgets. A hidden one does not
    // count, so null means that no note is on screen.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("SmsSendingNote") && w->isVisible()) return qobject_cast<QLabel *>(w);
    return nullptr;
}

// Counts its paint events, which shows whether the event loop still serves windows during a send.
class PaintCounter : public QWidget {
public:
    int painted = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++painted; }
};
}  // namespace

class AutoSms : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The texts carry the time to the minute, so 09:07:40 has to appear as 09:07.
        Clock::set(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 40)));
    }
    void TearDown() override {
        // Needed because the failure test shortens the limit to 300 ms, which would otherwise stay
        // in force.
        SetSmsTimeoutMs(15000);
        WindowTest::TearDown();
    }
    // Puts the session into the logged-in state without a request, so gateway.requests counts
    // sends alone. The count starts at 10, and the & in the password makes escaping matter. The
    // session keeps only the URL, so the gateway object must live until the last send.
    void logIn(const test::FakeGateway &gateway) {
        smsSession().SmsLoginState = s("已登录");
        smsSession().SmsAccount = s("acc");
        smsSession().SmsPassword = s("secret&1");
        smsSession().SmsRemaining = s("10");
        smsSession().SmsUrl = gateway.url();
    }
    void send(bool quiet = false, bool switchOn = true) {
        SendAutoSms(SmsKind::Payment, switchOn, s("张三"), s("0008"), s("13800000000"), 300, quiet);
    }
    // A widget pointer picks this overload, since C++ ranks a pointer-to-base conversion above one
    // to bool. A call without arguments can only match the other one.
    void send(QWidget *parent) {
        SendAutoSms(SmsKind::Payment, true, s("张三"), s("0008"), s("13800000000"), 300, false, parent);
    }
};

TEST_F(AutoSms, MainWindowStartsLoggedOutWithTheIniAndTheSwitches) {
    EXPECT_EQ(smsSession().SmsSignature, s("Velmora软件"));
    EXPECT_EQ(smsSession().SmsUrl, DefaultSmsUrl());
    EXPECT_TRUE(smsSession().SmsUrl.startsWith(s("http://")) && smsSession().SmsUrl.endsWith(s("/smsgbk.aspx")));
    EXPECT_FALSE(smsSession().SmsOnConsumption || smsSession().SmsOnTopUp || smsSession().SmsOnCheckIn);

    Config::writeIni(s("sign"), s("瑜伽馆"));
    Config::writeIni(s("url"), s("https://gw.test/smsgbk.aspx"));
    // In the switch columns -1 stands for on and 0 for off.
    db().exec(s("update [短信设置] set [消费短信]=-1,[充值短信]=0,[登记短信]=-1"));
    // Leftovers of an earlier login, set so that the reload has something to reset: the state, the
    // password and the count must all go back.
    smsSession().SmsLoginState = s("已登录");
    smsSession().SmsPassword = s("x");
    smsSession().SmsRemaining = s("5");
    loadSmsSession(db());
    EXPECT_EQ(smsSession().SmsSignature, s("瑜伽馆"));
    EXPECT_EQ(smsSession().SmsUrl, s("https://gw.test/smsgbk.aspx"));
    EXPECT_EQ(smsSession().SmsLoginState, s("未登录"));
    EXPECT_TRUE(smsSession().SmsAccount.isEmpty() && smsSession().SmsPassword.isEmpty());
    EXPECT_EQ(smsSession().SmsRemaining, s("0"));
    EXPECT_TRUE(smsSession().SmsOnConsumption);
    EXPECT_FALSE(smsSession().SmsOnTopUp);
    EXPECT_TRUE(smsSession().SmsOnCheckIn);
}

TEST_F(AutoSms, TextOfEachKindWithTheSignatureInForce) {
    struct Case {
        SmsKind kind;
        double amount;
        QString text;
    };
    // Amounts are shown with two decimals: 0.1 + 0.2 is slightly more than 0.3 as a double and
    // must still print as 0.30. A check-in text has no amount at all.
    const Case cases[] = {
        {SmsKind::CheckIn, 0, s("学员：张三(0008)于3月5日 09:07上课登记，勿念【Velmora软件】")},
        {SmsKind::Payment, 200, s("学员：张三(0008)于3月5日 09:07充值￥200.00元【Velmora软件】")},
        {SmsKind::Payment, 300, s("学员：张三(0008)于3月5日 09:07充值￥300.00元【Velmora软件】")},
        {SmsKind::Consumption, 12.5, s("学员：张三(0008)于3月5日 09:07消费￥12.50元【Velmora软件】")},
        {SmsKind::Return, 0.1 + 0.2, s("学员：张三(0008)于3月5日 09:07退货￥0.30元【Velmora软件】")},
    };
    for (const Case &c : cases) EXPECT_EQ(AutoSmsText(c.kind, s("张三"), s("0008"), c.amount), c.text);

    // Signature and clock are read at each call, so a change shows in the next text. Month and day
    // are not padded, while the hour is: 3月5日 09:07.
    smsSession().SmsSignature = s("新签名");
    Clock::set(QDateTime(QDate(2026, 11, 25), QTime(18, 30)));
    EXPECT_EQ(AutoSmsText(SmsKind::CheckIn, s("李四"), s("12"), 0), s("学员：李四(12)于11月25日 18:30上课登记，勿念【新签名】"));
}

TEST_F(AutoSms, ASuccessfulSendLowersTheCountAndSaysSo) {
    test::FakeGateway gateway;
    gateway.answer.body = test::FakeGateway::reply(s("操作成功"));
    logIn(gateway);
    test::MessageBoxes boxes;
    send();
    EXPECT_EQ(boxes.texts, QStringList{s("短信发送成功！")});
    // Each successful send takes one off the session's count: 10 to 9 here, then 8 after the quiet
    // send below.
    EXPECT_EQ(smsSession().SmsRemaining, s("9"));
    ASSERT_EQ(gateway.requests.size(), 1);
    EXPECT_EQ(gateway.body(0), SmsSendRequest(s("acc"), s("secret&1"), s("13800000000"),
                                              AutoSmsText(SmsKind::Payment, s("张三"), s("0008"), 300))
                                       .toLatin1() +
                                   "\r\n");
    // A bare & would end the password field early, so it has to travel as %26.
    EXPECT_TRUE(gateway.body(0).contains("&password=secret%261&"));

    // Unattended check-in: the count goes down, nothing is shown.
    send(true);
    // Still the one message from the first send.
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(smsSession().SmsRemaining, s("8"));
}

TEST_F(AutoSms, AFailedSendIsShownAndLeavesTheCount) {
    // Well below the 3000 ms of the "too slow" answer, so that case ends by timeout.
    SetSmsTimeoutMs(300);
    struct Case {
        const char *what;
        test::FakeGateway::Answer answer;
        QString shown;  // the whole text, or only its start when it ends with a reason
    };
    // Success needs status 200, well-formed XML and a success message together. The 500 case has
    // the right message with the wrong status, the "no message" case is valid XML without the
    // element, and a redirection counts as a failure.
    const Case cases[] = {
        {"gateway refusal", {200, test::FakeGateway::reply(s("余额不足")), 0, {}}, s("余额不足！")},
        {"server error", {500, test::FakeGateway::reply(s("操作成功")), 0, {}}, s("短信发送失败！")},
        {"redirection", {302, {}, 0, s("http://127.0.0.1:1/")}, s("短信发送失败！")},
        {"broken XML", {200, "<returnsms><message>操作成功", 0, {}}, s("短信发送失败！")},
        {"no message", {200, "<returnsms><overage>3</overage></returnsms>", 0, {}}, s("短信发送失败！")},
        {"too slow", {200, test::FakeGateway::reply(s("操作成功")), 3000, {}}, s("短信发送失败！")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeGateway gateway;
        gateway.answer = c.answer;
        // Each pass needs this again: it points the session at the new gateway and sets the count
        // back to 10.
        logIn(gateway);
        {
            test::MessageBoxes boxes;
            send();
            ASSERT_EQ(boxes.texts.size(), 1);
            // Texts ending in 失败！ are followed by a reason, so the message must be longer than the
            // expected start; a gateway refusal has to match exactly.
            if (c.shown.endsWith(s("失败！")))
                EXPECT_TRUE(boxes.last().startsWith(c.shown) && boxes.last().size() > c.shown.size())
                    << boxes.last().toStdString();
            else
                EXPECT_EQ(boxes.last(), c.shown);
            // The reason is shown to the user and must not reveal the password, which begins with
            // "secret".
            EXPECT_FALSE(boxes.last().contains(s("secret")));
            EXPECT_EQ(smsSession().SmsRemaining, s("10"));
        }
        {
            test::MessageBoxes boxes;
            send(true);
            EXPECT_TRUE(boxes.texts.isEmpty());
            EXPECT_EQ(smsSession().SmsRemaining, s("10"));
        }
        // One request for the visible send and one for the quiet send: a failure is not tried
        // again, and quiet mode hides only the message.
        EXPECT_EQ(gateway.requests.size(), 2);
    }
}

TEST_F(AutoSms, WhileWaitingTheWindowsPaintANoteShowsAndInputIsDropped) {
    test::FakeGateway gateway;
    // The answer takes 600 ms, so the timers at 100 and 300 ms both fall within the wait.
    gateway.answer = {200, test::FakeGateway::reply(s("操作成功")), 600, {}};
    logIn(gateway);
    QDialog desk;
    auto *lay = new QVBoxLayout(&desk);
    auto *field = new QLineEdit(&desk);
    auto *button = new QPushButton(s("保存"), &desk);
    auto *canvas = new PaintCounter;
    canvas->setMinimumSize(40, 40);
    for (QWidget *w : std::initializer_list<QWidget *>{field, button, canvas}) lay->addWidget(w);
    int clicked = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicked; });
    desk.show();
    // The first paint must be over before counting starts, or it could pass for one made during
    // the wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desk));
    field->setFocus();

    QString note;
    // Both start at -1, so the comparison below fails if the timers never ran during the send.
    int paintedBefore = -1, paintedWhileWaiting = -1;
    // The timers are set before send(), which returns only when the sending is over. They can fire
    // in time only because the wait keeps handling events.
    QTimer::singleShot(100, [&] {
        if (QLabel *n = sendingNote()) note = n->text();
        QTest::keyClicks(field, s("abc"));
        QTest::keyClick(field, Qt::Key_Return);
        QTest::mouseClick(button, Qt::LeftButton);
        paintedBefore = canvas->painted;
        // update() merely queues a paint, so the count rises by 300 ms only if paint events are
        // delivered during the wait.
        canvas->update();
    });
    QTimer::singleShot(300, [&] { paintedWhileWaiting = canvas->painted; });
    test::MessageBoxes boxes;
    send(&desk);
    EXPECT_EQ(note, s("正在发送短信…"));
    EXPECT_GT(paintedWhileWaiting, paintedBefore);
    EXPECT_EQ(boxes.texts, QStringList{s("短信发送成功！")});
    EXPECT_EQ(sendingNote(), nullptr);
    QCoreApplication::processEvents();  // nothing typed meanwhile arrives later
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(clicked, 0);
}

TEST_F(AutoSms, TheWaitForAnAutomaticSmsIsAnIniSetting) {
    // The setting is in seconds, the session value in milliseconds: "2" gives 2000. Empty, zero,
    // non-numeric and too large values fall back to 5000; 15 is still accepted, 99 is not.
    struct Case {
        const char *ini;
        int waitMs;
    } cases[] = {{"", 5000}, {"2", 2000}, {"0", 5000}, {"x", 5000}, {"99", 5000}, {"15", 15000}};
    for (const Case &c : cases) {
        Config::writeIni(s("SmsWait"), s(c.ini));
        loadSmsSession(db());
        EXPECT_EQ(smsSession().SmsAutoWaitMs, c.waitMs) << c.ini;
    }
    // A gateway slower than the wait: the send gives up, the client's own 15 s notwithstanding.
    Config::writeIni(s("SmsWait"), s("1"));
    loadSmsSession(db());
    test::FakeGateway gateway;
    // Three seconds lie between the 1 s wait and the 15 s client limit, so only the wait can end
    // this send.
    gateway.answer = {200, test::FakeGateway::reply(s("操作成功")), 3000, {}};
    logIn(gateway);
    test::MessageBoxes boxes;
    send();
    EXPECT_EQ(boxes.texts, QStringList{s("短信发送失败！短信网关没有及时应答。")});
    EXPECT_EQ(smsSession().SmsRemaining, s("10"));
}

TEST_F(AutoSms, SwitchOffSendsNothingAndNoLoginRefuses) {
    test::FakeGateway gateway;
    gateway.answer.body = test::FakeGateway::reply(s("操作成功"));
    logIn(gateway);
    test::MessageBoxes boxes;
    send(false, false);
    // With the switch off a login is not asked for, whether one exists or not, so nothing is
    // shown.
    EXPECT_FALSE(SmsLoginMissing(false));

    // Only the state changes; account, password and URL stay filled in, so the state alone decides
    // the refusals below.
    smsSession().SmsLoginState = s("未登录");
    send(false, false);
    EXPECT_FALSE(SmsLoginMissing(false));
    EXPECT_TRUE(boxes.texts.isEmpty());

    // This call shows the refusal itself, which makes three messages together with the two sends
    // after it.
    EXPECT_TRUE(SmsLoginMissing(true));
    send();
    send(true);  // the refusal is shown in unattended mode too
    EXPECT_EQ(boxes.texts, QStringList(3, s("请先登录再发短信！")));
    EXPECT_TRUE(gateway.requests.isEmpty());
    EXPECT_EQ(smsSession().SmsRemaining, s("10"));
}

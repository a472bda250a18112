// The SMS window's account: logging in and out against a local gateway, a
// text to typed numbers, the number check, the switches and the signature.
#include "data/config.h"
#include "sms/account.h"
#include "sms/session.h"
#include "support/fakegateway.h"
#include "support/fixtures.h"

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }
}  // namespace

class SmsAccount : public test::DataTest {
protected:
    // The base set-up comes first because loadSmsSession() reads from db(). The 400 ms limit keeps
    // the "too slow" login below short: its answer takes 2000 ms.
    void SetUp() override {
        DataTest::SetUp();
        loadSmsSession(db());
        SetSmsTimeoutMs(400);
    }
    void TearDown() override {
        // The shortened limit would otherwise carry over into tests that run later, so the 15 s go
        // back in.
        SetSmsTimeoutMs(15000);
        DataTest::TearDown();
    }
    SmsSession &session() { return smsSession(); }
};

TEST_F(SmsAccount, ALoginTakesEffectOnlyWhenTheGatewaySaysSo) {
    // Blanks count as empty. These refusals come before a gateway is set up, and the outcome names
    // the control at fault, Edit2 for the password.
    EXPECT_EQ(SmsLogin(q(" "), q("pw")).refusal.text, q("用户账号不能为空！"));
    EXPECT_EQ(SmsLogin(q("acc"), q("  ")).refusal.control, q("Edit2"));
    EXPECT_TRUE(SmsLogin(q("acc"), q("  ")).refusal.errorIcon);

    test::FakeGateway gateway;
    gateway.answer.body = test::FakeGateway::reply(q("操作成功"), q("120"));
    session().SmsUrl = gateway.url();
    // Both values are trimmed before use, and the session keeps the password as typed, with its
    // plain &. The login is itself a balance request, which is how its reply brings the 120 for
    // SmsRemaining.
    const SmsLoginOutcome ok = SmsLogin(q(" acc "), q(" p&w "));
    EXPECT_TRUE(ok.loggedIn);
    EXPECT_EQ(ok.result, q("用户登录成功"));
    EXPECT_EQ(session().SmsLoginState, q("已登录"));
    EXPECT_EQ(session().SmsAccount, q("acc"));
    EXPECT_EQ(session().SmsPassword, q("p&w"));
    EXPECT_EQ(session().SmsRemaining, q("120"));
    ASSERT_EQ(gateway.requests.size(), 1);
    EXPECT_EQ(gateway.body(0), SmsBalanceRequest(q("acc"), q("p&w")).toLatin1() + "\r\n");

    // Every later failure leaves the earlier login as it was.
    struct Case {
        const char *what;
        test::FakeGateway::Answer answer;
        QString result;  // the whole text, or its start when a reason follows
    };
    // An answer holds the status, the body, the delay in milliseconds and a redirection target.
    // The server error carries a success message on purpose: status 500 has to outweigh the body.
    const Case cases[] = {
        {"wrong account", {200, test::FakeGateway::reply(q("帐号或密码错误")), 0, {}}, q("帐号或密码错误！")},
        {"server error", {500, test::FakeGateway::reply(q("操作成功")), 0, {}}, q("用户登录失败！")},
        {"broken XML", {200, "<returnsms><message>操作成功", 0, {}}, q("用户登录失败！")},
        {"too slow", {200, test::FakeGateway::reply(q("操作成功")), 2000, {}}, q("用户登录失败！")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeGateway other;
        other.answer = c.answer;
        session().SmsUrl = other.url();
        const SmsLoginOutcome out = SmsLogin(q("bad"), q("bad"));
        EXPECT_FALSE(out.loggedIn);
        EXPECT_TRUE(out.result.startsWith(c.result)) << out.result.toStdString();
        // startsWith() would also accept the bare text, so cases ending in 失败！ must be longer than
        // it, which proves that a reason was added.
        if (c.result.endsWith(q("失败！"))) {
            EXPECT_GT(out.result.size(), c.result.size());
        }
        // The failed attempts use "bad" for both values, so a session written before the gateway's
        // verdict would show up here.
        EXPECT_EQ(session().SmsAccount, q("acc"));
        EXPECT_EQ(session().SmsPassword, q("p&w"));
        EXPECT_EQ(session().SmsRemaining, q("120"));
    }

    SmsLogout();
    EXPECT_EQ(session().SmsLoginState, q("未登录"));
    EXPECT_TRUE(session().SmsAccount.isEmpty() && session().SmsPassword.isEmpty());
    EXPECT_EQ(session().SmsRemaining, q("0"));
}

TEST_F(SmsAccount, ATextToTypedNumbersGoesInOneRequest) {
    // The session was loaded logged out, and number and text are both filled in, so the missing
    // login is the only ground for this refusal.
    EXPECT_EQ(SmsSendTyped(q("13800000000"), q("hi【x】")).refusal.text, q("请先登录，然后再发送短信！"));
    test::FakeGateway gateway;
    gateway.answer.body = test::FakeGateway::reply(q("操作成功"), q("77"));
    session().SmsUrl = gateway.url();
    // Writing the login straight into the session sends no request, so the gateway's list holds
    // nothing but what the calls below send.
    session().SmsLoginState = q("已登录");
    session().SmsAccount = q("acc");
    session().SmsPassword = q("pw");
    EXPECT_EQ(SmsSendTyped(q(" \n "), q("hi")).refusal.text, q("手机号码不能为空！"));
    EXPECT_EQ(SmsSendTyped(q("13800000000"), q("  ")).refusal.control, q("Memo2"));
    EXPECT_TRUE(gateway.requests.isEmpty());

    const SmsSendOutcome out = SmsSendTyped(q("13800000000\n13900000000\n"), q(" 通知【瑜伽】"));
    EXPECT_TRUE(out.reply.succeeded());
    ASSERT_EQ(gateway.requests.size(), 1);
    // The numbers go out joined by CR LF and the last line break is dropped. The message keeps its
    // leading blank, unlike account and password, which are trimmed at login.
    EXPECT_EQ(gateway.body(0),
              SmsSendRequest(q("acc"), q("pw"), q("13800000000\r\n13900000000"), q(" 通知【瑜伽】")).toLatin1() + "\r\n");
    EXPECT_TRUE(SmsRefreshBalance());
    EXPECT_EQ(session().SmsRemaining, q("77"));

    // The gateway's own message becomes the refusal, with ！ added: 余额不足 turns into 余额不足！
    gateway.answer.body = test::FakeGateway::reply(q("余额不足"));
    EXPECT_EQ(SmsSendTyped(q("13800000000"), q("x")).reply.refusalText(), q("余额不足！"));
    gateway.answer.status = 500;
    // A failed refresh returns false and leaves the last known count, 77, in place.
    EXPECT_FALSE(SmsRefreshBalance());
    EXPECT_EQ(session().SmsRemaining, q("77"));
}

TEST_F(SmsAccount, TheNumberCheckFindsTheFirstLineThatIsNotElevenDigits) {
    struct Case {
        const char *text;
        int bad;
    };
    // The expected value is the zero-based index of the first bad line, or -1 when there is none.
    // A line break at the end adds no line, and the CR of a CR LF does not count towards the
    // eleven digits.
    const Case cases[] = {
        {"13800000000\n13900000000\n", -1},
        {"13800000000\r\n13900000000", -1},
        {"13800000000 \n13900000000", 0},  // a trailing blank makes twelve
        {"13800000000\n\n13900000000", 1},  // an empty line in the middle
        {"13800000000\n1380000000a", 1},
        {"1380000000\n", 0},
        {"１３８００００００００", 0},  // full-width digits are no digits
    };
    for (const Case &c : cases) EXPECT_EQ(firstBadMobile(memoLines(q(c.text))), c.bad) << c.text;
    EXPECT_EQ(badMobileText(q("138")), q("有不正确的手机号[138]，请修改后再发送短信！"));
    EXPECT_TRUE(memoLines(QString()).isEmpty());
}

TEST_F(SmsAccount, SwitchesAndSignatureAreKept) {
    saveSmsSwitches(db(), true, false, true);
    EXPECT_TRUE(session().SmsOnConsumption && !session().SmsOnTopUp && session().SmsOnCheckIn);
    saveSmsSignature(q("  新签名 "));
    EXPECT_EQ(session().SmsSignature, q("新签名"));
    // Loading again replaces what the session holds, so the checks after it prove that the
    // switches and the trimmed signature were really stored.
    loadSmsSession(db());  // as the next start reads them
    EXPECT_TRUE(session().SmsOnConsumption && !session().SmsOnTopUp && session().SmsOnCheckIn);
    EXPECT_EQ(session().SmsSignature, q("新签名"));
    EXPECT_EQ(Config::readIni(q("sign")), q("新签名"));
}

#pragma once
// The gateway account of the run as the SMS window keeps it: logging in and
// out, a text sent by hand to typed numbers, the check of those numbers,
// the three automatic-SMS switches and the signature.

#include "data/refusal.h"
#include "sms/gateway.h"

#include <QStringList>

namespace yoga {
class Db;

// "登录": the account and password trimmed and required ("用户账号不能为空！",
// "用户密码不能为空！", error icon), then the balance request. Only a
// successful answer changes the session: logged in with that account and
// password, and the messages left. A refusal, an error of the gateway or an
// answer that cannot be read leaves an earlier login as it was.
struct SmsLoginOutcome {
    Refusal refusal;  // a field left empty: nothing was asked
    bool loggedIn = false;
    QString result;   // Label18: "用户登录成功", the gateway's message + "！", or why it failed
};
SmsLoginOutcome SmsLogin(const QString &account, const QString &password);
// "注销": the session forgets the account and the count; nothing is sent.
void SmsLogout();

// The lines of a memo as the operator sees them: a last line break ends the
// last line, it does not start an empty one.
QStringList memoLines(const QString &text);

// "发送短信" of the numbers page: logged in ("请先登录，然后再发送短信！", the
// field Edit1), numbers and text present ("手机号码不能为空！", Memo1;
// "短信内容不能为空！", Memo2; warnings). Then one request carries every
// number, one per line; the text goes as typed (it must end with its
// signature). The reply tells whether it went.
struct SmsSendOutcome {
    Refusal refusal;  // not asked
    SmsReply reply;
};
SmsSendOutcome SmsSendTyped(const QString &numbers, const QString &content);
// After a send: the messages left as the gateway reports them; false (and
// the count unchanged) when it does not answer usably.
bool SmsRefreshBalance();

// "检查手机号": the first line that is not exactly 11 digits, or -1.
int firstBadMobile(const QStringList &lines);
QString badMobileText(const QString &line);

// "保存" of the switches: 短信设置 and the session, in one transaction.
void saveSmsSwitches(Db &db, bool onConsumption, bool onTopUp, bool onCheckIn);
// Closing the window: the trimmed signature into the INI file and the session.
void saveSmsSignature(const QString &signature);

}  // namespace yoga

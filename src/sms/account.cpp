/*
 * Does the work behind the SMS window without touching its widgets. Login, sending and the balance
 * query build a request, pass it to SmsExchange and return an outcome for the window to show. They
 * share the session from smsSession(): a successful login stores the account and password there,
 * and the later requests take them from it.
 */
#include "sms/account.h"

#include "data/config.h"
#include "data/db.h"
#include "sms/session.h"

namespace yoga {

SmsLoginOutcome SmsLogin(const QString &account, const QString &password) {
    SmsLoginOutcome out;
    const QString a = account.trimmed(), p = password.trimmed();
    if (a.isEmpty()) {
        out.refusal = Refusal::error(QStringLiteral("用户账号不能为空！"), QStringLiteral("Edit1"));
        return out;
    }
    if (p.isEmpty()) {
        out.refusal = Refusal::error(QStringLiteral("用户密码不能为空！"), QStringLiteral("Edit2"));
        return out;
    }
    SmsSession &s = smsSession();
    // The balance request doubles as the login test. It carries the new account and password, not
    // the stored ones, so the session can stay untouched until the answer is known.
    const SmsReply reply = SmsExchange(s.SmsUrl, SmsBalanceRequest(a, p));
    if (!reply.succeeded()) {
        // A readable answer brings its own refusal text; without one, the reason for the failure
        // is put behind a fixed opening.
        out.result = reply.readable ? reply.refusalText() : QStringLiteral("用户登录失败！") + reply.failure;
        return out;
    }
    s.SmsLoginState = QStringLiteral("已登录");
    s.SmsAccount = a;
    s.SmsPassword = p;
    s.SmsRemaining = reply.overage.trimmed();
    out.loggedIn = true;
    out.result = QStringLiteral("用户登录成功");
    return out;
}

void SmsLogout() {
    SmsSession &s = smsSession();
    s.SmsLoginState = QStringLiteral("未登录");
    s.SmsAccount.clear();
    s.SmsPassword.clear();
    s.SmsRemaining = QStringLiteral("0");
}

// "a\nb\n" gives a and b, "a\n\n" gives a and an empty line, and "\n" alone gives one empty line,
// because the last part is dropped only when another stands before it.
QStringList memoLines(const QString &text) {
    if (text.isEmpty()) return {};
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = t.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

SmsSendOutcome SmsSendTyped(const QString &numbers, const QString &content) {
    SmsSendOutcome out;
    SmsSession &s = smsSession();
    if (!s.loggedIn()) {
        out.refusal = Refusal::warning(QStringLiteral("请先登录，然后再发送短信！"), QStringLiteral("Edit1"));
        return out;
    }
    if (numbers.trimmed().isEmpty()) {
        out.refusal = Refusal::warning(QStringLiteral("手机号码不能为空！"), QStringLiteral("Memo1"));
        return out;
    }
    if (content.trimmed().isEmpty()) {
        out.refusal = Refusal::warning(QStringLiteral("短信内容不能为空！"), QStringLiteral("Memo2"));
        return out;
    }
    // Splitting and joining again turns the breaks into "\r\n" and drops a closing one, so the
    // request does not end in an empty number.
    const QString mobiles = memoLines(numbers).join(QStringLiteral("\r\n"));
    out.reply = SmsExchange(s.SmsUrl, SmsSendRequest(s.SmsAccount, s.SmsPassword, mobiles, content));
    return out;
}

// Uses the stored account, so it belongs after a login. Asking the gateway avoids working out here
// what a send to several numbers has cost.
bool SmsRefreshBalance() {
    SmsSession &s = smsSession();
    const SmsReply reply = SmsExchange(s.SmsUrl, SmsBalanceRequest(s.SmsAccount, s.SmsPassword));
    if (!reply.succeeded()) return false;
    s.SmsRemaining = reply.overage.trimmed();
    return true;
}

int firstBadMobile(const QStringList &lines) {
    for (int i = 0; i < lines.size(); ++i) {
        const QString &l = lines[i];
        bool good = l.size() == 11;
        // The comparison allows ASCII digits only; QChar::isDigit would also let full-width ones
        // through. An empty line already fails on its length.
        for (QChar c : l) good = good && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!good) return i;
    }
    return -1;
}

QString badMobileText(const QString &line) {
    return QStringLiteral("有不正确的手机号[") + line + QStringLiteral("]，请修改后再发送短信！");
}

void saveSmsSwitches(Db &db, bool onConsumption, bool onTopUp, bool onCheckIn) {
    Transaction t(db);
    // There is no where clause, so the switches are written to every row of the table.
    db.exec(QStringLiteral("update [短信设置] set [消费短信]=:xfdx,[充值短信]=:czdx,[登记短信]=:djdx"),
            {{QStringLiteral("xfdx"), onConsumption}, {QStringLiteral("czdx"), onTopUp}, {QStringLiteral("djdx"), onCheckIn}});
    t.commit();
    // The session follows after the commit, so it does not run ahead of what the table holds.
    SmsSession &s = smsSession();
    s.SmsOnConsumption = onConsumption;
    s.SmsOnTopUp = onTopUp;
    s.SmsOnCheckIn = onCheckIn;
}

void saveSmsSignature(const QString &signature) {
    // Trimmed once, so the file and the session hold the same text.
    const QString sign = signature.trimmed();
    Config::writeIni(QStringLiteral("sign"), sign);
    smsSession().SmsSignature = sign;
}

}  // namespace yoga

#include "sms/autosms.h"

#include "sms/gateway.h"
#include "ui/messages.h"

namespace yoga {

bool SmsLoginMissing(bool switchOn, QWidget *parent) {
    if (!switchOn || smsSession().loggedIn()) return false;
    ui::warning(QStringLiteral("请先登录再发短信！"), parent);
    return true;
}

void SendAutoSms(SmsKind kind, bool switchOn, const QString &name, const QString &card, const QString &mobile,
                 double amount, bool quiet, QWidget *parent) {
    if (!switchOn) return;
    if (SmsLoginMissing(switchOn, parent)) return;
    SmsSession &s = smsSession();
    const SmsReply reply = SmsExchange(
        s.SmsUrl, SmsSendRequest(s.SmsAccount, s.SmsPassword, mobile, AutoSmsText(kind, name, card, amount)));
    if (reply.succeeded()) {
        s.countSent();
        if (!quiet) ui::warning(QStringLiteral("短信发送成功！"), parent);
        return;
    }
    if (!quiet) ui::warning(reply.refusalText(), parent);
}

}  // namespace yoga

#pragma once
// The automatic messages as the windows send them: the login test of a
// sender and the send with its outcome shown.

#include "sms/session.h"

class QWidget;

namespace yoga {

// The login test of a sender site: true (and "请先登录再发短信！" shown) when
// the switch is on and the gateway is not logged in: the caller stops.
bool SmsLoginMissing(bool switchOn, QWidget *parent = nullptr);

// Sends the automatic message when the switch is on and the gateway is
// logged in; shows the outcome unless quiet. Never throws: a failed send
// is reported and the caller goes on. The wait is SmsAutoWaitMs at most;
// meanwhile the windows paint, a note "正在发送短信…" shows, and input is
// dropped.
void SendAutoSms(SmsKind kind, bool switchOn, const QString &name, const QString &card, const QString &mobile,
                 double amount, bool quiet = false, QWidget *parent = nullptr);

}  // namespace yoga

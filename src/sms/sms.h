#pragma once
// The SMS gateway client and the automatic messages.

#include <QString>

class QWidget;

namespace yoga {

enum class SmsKind { CheckIn, Payment, Consumption, Return };

// "学员：" + name + "(" + card + ")于" + m月d日 hh:mm + middle part + "【" + signature + "】"
QString AutoSmsText(SmsKind kind, const QString &name, const QString &card, double amount);

// The login test of a sender site: true (and "请先登录再发短信！" shown) when
// the switch is on and the gateway is not logged in: the caller stops.
bool SmsLoginMissing(bool switchOn, QWidget *parent = nullptr);

// Sends the automatic message when the switch is on and the gateway is
// logged in; shows the outcome unless quiet. Never throws: a failed send
// is reported and the caller goes on.
void SendAutoSms(SmsKind kind, bool switchOn, const QString &name, const QString &card, const QString &mobile,
                 double amount, bool quiet = false, QWidget *parent = nullptr);

}  // namespace yoga

// (interface placeholder: replaced by the gateway client)
#include "sms/sms.h"

namespace yoga {
QString AutoSmsText(SmsKind, const QString &, const QString &, double) { return {}; }
bool SmsLoginMissing(bool, QWidget *) { return false; }
void SendAutoSms(SmsKind, bool, const QString &, const QString &, const QString &, double, bool, QWidget *) {}
}  // namespace yoga

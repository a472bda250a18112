#pragma once
// The program's SMS session: the gateway login (state, account, password
// kept in memory only, messages left), the address and signature from the
// INI file, the three automatic-SMS switches of 短信设置, and the text of the
// automatic messages. The main window only shows it.

#include <QString>

namespace yoga {
class Db;

enum class SmsKind { CheckIn, Payment, Consumption, Return };

struct SmsSession {
    QString SmsLoginState = QStringLiteral("未登录");
    QString SmsAccount;
    QString SmsPassword;  // memory only
    QString SmsRemaining = QStringLiteral("0");
    QString SmsUrl;
    QString SmsSignature;
    // How long the desk waits for the gateway after a check-in or a payment
    // (INI key "SmsWait", in seconds).
    int SmsAutoWaitMs = 5000;
    bool SmsOnConsumption = false;
    bool SmsOnTopUp = false;
    bool SmsOnCheckIn = false;

    bool loggedIn() const { return SmsLoginState != QStringLiteral("未登录"); }
    // One message fewer than the gateway last reported; a count that is no
    // whole number is left as the gateway gave it.
    void countSent();
};

// The one session of the program.
SmsSession &smsSession();

// The gateway address used when the INI file gives no "url": the host is
// the INI key "SmsHost".
QString DefaultSmsUrl();

// Signature, address and the automatic wait from the INI file (an empty
// "url" is the address on "SmsHost"), not logged in, and the three switches
// from 短信设置 (left off when the row cannot be read).
void loadSmsSession(Db &db);

// "学员：" + name + "(" + card + ")于" + m月d日 hh:mm + middle part + "【" + signature + "】"
QString AutoSmsText(SmsKind kind, const QString &name, const QString &card, double amount);

}  // namespace yoga

#pragma once
// The SMS gateway client and the automatic messages.

#include <QByteArray>
#include <QString>

class QWidget;

namespace yoga {

class TmainForm;

enum class SmsKind { CheckIn, Payment, Consumption, Return };

// --- The gateway client ---------------------------------------------------

// How long one request may take, connecting included (15 s by default).
int SmsTimeoutMs();
void SetSmsTimeoutMs(int ms);

// Posts one form line (GBK, followed by CR LF) to an http or https address.
// Returns the body of a 2xx answer as received, or "error" for anything
// else (no connection, other status, redirection, timeout, bad address);
// then *failure, when given, gets a short reason for the operator.
QByteArray PostSmsRequest(const QString &url, const QString &line, QString *failure = nullptr);

// The request lines. Every value is percent-encoded as GBK bytes, so that
// "&", "=" or a line break in a value cannot make a parameter of its own.
QString SmsBalanceRequest(const QString &account, const QString &password);
QString SmsSendRequest(const QString &account, const QString &password, const QString &mobiles,
                       const QString &content);

// What the program reads of a gateway answer.
struct SmsReply {
    bool readable = false;  // an XML document with a "message"
    QString message;        // the first "message" under the document element
    QString overage;        // the first "overage" (balance requests)
    QString failure;        // why it is not readable (no answer, bad XML, ...)

    bool succeeded() const { return readable && message == QStringLiteral("操作成功"); }
    // The box text of a reply that did not succeed: the gateway's own message
    // + "！", or "短信发送失败！" + the reason when there was no usable answer.
    QString refusalText() const;

    static SmsReply parse(const QByteArray &body);
};

// Posts the line and reads the answer.
SmsReply SmsExchange(const QString &url, const QString &line);

// --- State of the main window -----------------------------------------------

// The gateway address used when the INI file has no "url": the host is the
// INI key "SmsHost".
QString DefaultSmsUrl();

// The SMS part of creating the main window: signature and address from the
// INI file, not logged in, and the three switches from 短信设置.
void loadSmsSettings(TmainForm *form);

// --- The automatic messages --------------------------------------------------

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

#pragma once
// The SMS gateway client: one form line posted over http or https, and the
// gateway's XML answer.

#include <QByteArray>
#include <QString>

namespace yoga {

// How long one request may take, connecting included (15 s by default).
void SetSmsTimeoutMs(int ms);

// The most of an answer, its head included, that is ever taken in (far
// above any real answer): a larger one is cut off and fails.
inline constexpr qint64 kLargestSmsAnswer = 32 * 1024;

// How a request waits for its answer.
struct SmsWait {
    int timeoutMs = 0;       // a shorter limit than the client's; 0: the client's
    bool userInput = false;  // input is dispatched meanwhile (the caller drops it)
};

// Posts one form line (GBK, followed by CR LF) to an http or https address
// as HTTP/1.0 and closes the connection after the answer. Returns the body
// of a 2xx answer as received (chunks joined), or "error" for anything else
// (no connection, other status, redirection, timeout, bad address, an
// answer cut short, one that is no HTTP, one larger than kLargestSmsAnswer);
// then *failure, when given, gets a short reason for the operator.
QByteArray PostSmsRequest(const QString &url, const QString &line, QString *failure = nullptr,
                          const SmsWait &wait = {});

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
    // (cut to a readable length) + "！", or "短信发送失败！" + the reason when
    // there was no usable answer.
    QString refusalText() const;

    static SmsReply parse(const QByteArray &body);
};

// Posts the line and reads the answer.
SmsReply SmsExchange(const QString &url, const QString &line, const SmsWait &wait = {});

}  // namespace yoga

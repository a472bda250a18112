/*
 * Builds form lines for an SMS gateway, posts them and reads the XML answer into an SmsReply. A
 * request function makes the line, PostSmsRequest sends it and blocks in a local event loop until
 * an answer, an error or the time limit, and SmsReply::parse picks out the result. SmsExchange
 * joins the last two steps. The time limit is the one setting that outlives a call.
 */
#include "sms/gateway.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringEncoder>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

namespace yoga {

namespace {
int timeoutMs = 15000;

// A gateway could send these same five bytes as its body, so SmsExchange tells a failure by the
// reason text and not by this value.
const QByteArray kError = QByteArrayLiteral("error");

QByteArray gbk(const QString &text) {
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

// Percent-encoding works on the GBK bytes: "中" becomes %D6%D0, "&" becomes %26 and a space %20.
// The result is plain ASCII, so Latin-1 holds it without loss.
QString formValue(const QString &value) { return QString::fromLatin1(gbk(value).toPercentEncoding()); }

// The parameters in their order, each "name=value&".
QString formLine(std::initializer_list<std::pair<const char *, QString>> params) {
    // The last parameter keeps its "&" too: a=1 and b=2 give "a=1&b=2&". Names go in unencoded, so
    // they must be plain ASCII literals.
    QString line;
    for (const auto &[name, value] : params)
        line += QLatin1String(name) + QLatin1Char('=') + formValue(value) + QLatin1Char('&');
    return line;
}

const QString kUserId = QStringLiteral("\"\"");

QByteArray fail(QString *failure, const QString &reason) {
    if (failure) *failure = reason;
    return kError;
}
}  // namespace

void SetSmsTimeoutMs(int ms) { timeoutMs = ms > 0 ? ms : 15000; }

QString SmsBalanceRequest(const QString &account, const QString &password) {
    return formLine({{"action", QStringLiteral("overage")},
                     {"userid", kUserId},
                     {"account", account},
                     {"password", password}});
}

QString SmsSendRequest(const QString &account, const QString &password, const QString &mobiles,
                       const QString &content) {
    return formLine({{"action", QStringLiteral("send")},
                     {"userid", kUserId},
                     {"account", account},
                     {"password", password},
                     {"mobile", mobiles},
                     {"content", content}});
}

QByteArray PostSmsRequest(const QString &url, const QString &line, QString *failure, const SmsWait &wait) {
    const QUrl address(url.trimmed());
    const QString scheme = address.scheme().toLower();
    // Only the web: a file: or other address must not be read as an answer.
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return fail(failure, QStringLiteral("短信网关地址不正确。"));

    QNetworkRequest request(address);
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setRawHeader("Accept-Charset", "gb2312,utf-8;q=0.7,*;q=0.7");
    // The answer is read as sent: no compression is asked for.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setRawHeader("User-Agent",
                         "Mozilla/5.0 (Windows; U; Windows NT 5.1; zh-CN; rv:1.9.0.1) Gecko/2008070208 Firefox/3.0.1");
    request.setRawHeader("Connection", "keep-alive");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // A redirection is not followed, so the account and password go to the configured address
    // alone; the 3xx status is reported as a failure below.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    // A client of its own per call: its connection ends with it.
    QNetworkAccessManager client;
    QNetworkReply *reply = client.post(request, gbk(line) + QByteArrayLiteral("\r\n"));
    // No more than the largest answer is ever held, however much is sent.
    reply->setReadBufferSize(kLargestSmsAnswer + 1);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false, tooLarge = false;
    QByteArray body;
    // The flag is set before abort(), because abort() finishes the reply, which ends the loop and
    // leaves only a general cancel error.
    const auto cutOff = [&] {
        tooLarge = true;
        reply->abort();
    };
    // Asks for one byte more than the limit, so a body of exactly 32768 bytes passes and the
    // 32769th byte proves it too large. With 32000 bytes held, at most 769 more are read.
    const auto take = [&] {
        body += reply->read(kLargestSmsAnswer + 1 - body.size());
        if (body.size() > kLargestSmsAnswer) cutOff();
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kLargestSmsAnswer) cutOff();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A caller can shorten the limit but not extend it: with 15000 set, a wait of 5000 gives 5000,
    // while 20000 or 0 gives 15000.
    timer.start(wait.timeoutMs > 0 ? qMin(wait.timeoutMs, timeoutMs) : timeoutMs);
    // A timer bounds the wait. Input waits for the answer unless the caller
    // has it dispatched (and dropped) meanwhile.
    if (!reply->isFinished())
        loop.exec(wait.userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    // Collects what is still buffered when the reply finishes. This may itself find the body too
    // large, so the checks come after it.
    if (!tooLarge && !timedOut) take();
    delete reply;

    // Timeout and cut-off both abort the reply and so also leave a network error; they are tested
    // first to keep their own reasons. Status 0 means no HTTP answer came and falls through to the
    // connection message.
    if (timedOut) return fail(failure, QStringLiteral("短信网关没有及时应答。"));
    if (tooLarge) return fail(failure, QStringLiteral("短信网关的应答太大。"));
    if (status >= 300 && status < 400) return fail(failure, QStringLiteral("短信网关要求转到其他地址（%1）。").arg(status));
    if (status != 0 && (status < 200 || status >= 300))
        return fail(failure, QStringLiteral("短信网关应答出错（%1）。").arg(status));
    if (error != QNetworkReply::NoError || status == 0) return fail(failure, QStringLiteral("无法连接短信网关。"));
    if (failure) failure->clear();
    return body;
}

SmsReply SmsReply::parse(const QByteArray &body) {
    SmsReply r;
    QXmlStreamReader xml(body);
    bool haveMessage = false, haveOverage = false;
    int depth = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            ++depth;
            // The document element is depth 1, so only its direct children count. readElementText
            // also consumes the end tag, hence the manual step back in depth.
            if (depth == 2 && !haveMessage && xml.name() == QLatin1String("message")) {
                r.message = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                haveMessage = true;
                --depth;
            } else if (depth == 2 && !haveOverage && xml.name() == QLatin1String("overage")) {
                r.overage = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                haveOverage = true;
                --depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    // An error anywhere discards values already read, so a document broken off after its "message"
    // is not taken as a result.
    if (xml.hasError()) {
        r.failure = QStringLiteral("短信网关的应答无法识别。");
        r.message.clear();
        r.overage.clear();
        return r;
    }
    if (!haveMessage) {
        r.failure = QStringLiteral("短信网关的应答中没有发送结果。");
        return r;
    }
    r.readable = true;
    return r;
}

QString SmsReply::refusalText() const {
    // a gateway's message is a line or two; more is cut, not laid out
    constexpr int kLongest = 200;
    if (!readable) return QStringLiteral("短信发送失败！") + failure;
    if (message.size() <= kLongest) return message + QStringLiteral("！");
    // If the 200th UTF-16 unit opens a surrogate pair, the cut falls at 199 so that no half
    // character is shown.
    const int cut = message.at(kLongest - 1).isHighSurrogate() ? kLongest - 1 : kLongest;
    return message.left(cut) + QStringLiteral("…！");
}

SmsReply SmsExchange(const QString &url, const QString &line, const SmsWait &wait) {
    QString failure;
    const QByteArray body = PostSmsRequest(url, line, &failure, wait);
    if (!failure.isEmpty()) {
        SmsReply r;
        r.failure = failure;
        return r;
    }
    return SmsReply::parse(body);
}

}  // namespace yoga

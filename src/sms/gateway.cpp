#include "sms/gateway.h"

#include <QEventLoop>
#include <QSslSocket>
#include <QStringEncoder>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

#include <cctype>
#include <cstring>
#include <memory>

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

namespace {
// An HTTP/1.0 answer read as it arrives: the head, then the body by its
// length, in chunks (a server may chunk it all the same) or up to the close.
class AnswerReader {
public:
    enum Outcome { More, Complete, Malformed, TooLarge };

    Outcome feed(const QByteArray &data) {
        pending += data;
        const Outcome o = read();
        pending.remove(0, at);
        at = 0;
        return o;
    }
    // The server closed the connection: the end of a body without a length.
    bool completeAtClose() const { return part == Part::ToClose; }
    int status() const { return code; }
    const QByteArray &received() const { return body; }

private:
    enum class Part { Head, Sized, ToClose, ChunkSize, ChunkData, ChunkEnd, Trailer };

    Outcome read() {
        for (;;) {
            switch (part) {
            case Part::Head: {
                const Outcome o = readHead();
                if (o != More || part == Part::Head) return o;
                break;
            }
            case Part::Sized:
                return takeBody(left) ? Complete : More;
            case Part::ToClose:
                body += QByteArrayView(pending).sliced(at);
                at = pending.size();
                return More;
            case Part::ChunkSize: {
                QByteArray line;
                if (!nextLine(&line)) return More;
                const qsizetype ext = line.indexOf(';');
                const Outcome o = chunkSize(line.left(ext < 0 ? line.size() : ext).trimmed());
                if (o != More) return o;
                part = left > 0 ? Part::ChunkData : Part::Trailer;
                break;
            }
            case Part::ChunkData:
                if (!takeBody(left)) return More;
                part = Part::ChunkEnd;
                break;
            case Part::ChunkEnd: {
                QByteArray line;
                if (!nextLine(&line)) return More;
                if (!line.isEmpty()) return Malformed;
                part = Part::ChunkSize;
                break;
            }
            case Part::Trailer: {
                QByteArray line;
                if (!nextLine(&line)) return More;
                if (line.isEmpty()) return Complete;
                break;
            }
            }
        }
    }
    // One line ended by LF (a CR before it dropped), when it is all there.
    bool nextLine(QByteArray *line) {
        const qsizetype lf = pending.indexOf('\n', at);
        if (lf < 0) return false;
        *line = pending.mid(at, (lf > at && pending.at(lf - 1) == '\r' ? lf - 1 : lf) - at);
        at = lf + 1;
        return true;
    }
    // Up to n more bytes of the body; true once all n are in.
    bool takeBody(qint64 n) {
        const qint64 k = qMin<qint64>(n, pending.size() - at);
        body += QByteArrayView(pending).sliced(at, k);
        at += k;
        left -= k;
        return left == 0;
    }
    // A number of the given digits; -1 when it is none, and past the largest
    // answer when it has more digits than any answer size.
    static qint64 number(const QByteArray &text, const char *digits, int base) {
        if (text.isEmpty()) return -1;
        for (char c : text)
            if (!std::strchr(digits, c)) return -1;
        return text.size() > 12 ? kLargestSmsAnswer + 1 : text.toLongLong(nullptr, base);
    }
    Outcome chunkSize(const QByteArray &hex) {
        left = number(hex, "0123456789abcdefABCDEF", 16);
        return left < 0 ? Malformed : left > kLargestSmsAnswer ? TooLarge : More;
    }
    Outcome readHead() {
        QByteArray line;
        while (nextLine(&line)) {
            if (!statusRead) {
                // "HTTP/1.x 200 OK"
                if (line.size() < 12 || !line.startsWith("HTTP/1.") || !std::isdigit(uchar(line.at(7))) ||
                    line.at(8) != ' ' || number(line.mid(9, 3), "0123456789", 10) < 0 ||
                    (line.size() > 12 && line.at(12) != ' '))
                    return Malformed;
                code = line.mid(9, 3).toInt();
                statusRead = true;
                continue;
            }
            if (!line.isEmpty()) {
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0) return Malformed;
                const QByteArray name = line.left(colon).trimmed().toLower(), value = line.mid(colon + 1).trimmed();
                if (name == "content-length") {
                    const qint64 n = number(value, "0123456789", 10);
                    if (n < 0) return Malformed;
                    if (length >= 0 && n != length) return Malformed;
                    length = n;
                } else if (name == "transfer-encoding") {
                    chunked = value.toLower().split(',').last().trimmed() == "chunked";
                    coded = true;
                }
                continue;
            }
            // The body does not matter when the answer is no success.
            if (code < 200 || code >= 300 || code == 204) return Complete;
            if (chunked) {
                part = Part::ChunkSize;
            } else if (length >= 0 && !coded) {
                if (length > kLargestSmsAnswer) return TooLarge;
                part = Part::Sized;
                left = length;
                if (left == 0) return Complete;
            } else {
                part = Part::ToClose;
            }
            return More;
        }
        return More;
    }

    Part part = Part::Head;
    QByteArray pending;  // what arrived and is not read yet, from `at` on
    qsizetype at = 0;
    QByteArray body;
    qint64 left = 0;     // of the sized body or of the chunk
    qint64 length = -1;  // Content-Length
    bool statusRead = false, chunked = false, coded = false;
    int code = 0;
};

// The request's head: HTTP/1.0, the fields in this order.
QByteArray requestHead(const QUrl &address, qint64 length) {
    QByteArray target = address.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) target = "/";
    if (address.hasQuery()) target += '?' + address.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = address.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':')) host = '[' + host + ']';
    if (address.port() >= 0) host += ':' + QByteArray::number(address.port());
    return "POST " + target + " HTTP/1.0\r\n" + "Host: " + host +
           "\r\n"
           "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
           "Accept-Charset: gb2312,utf-8;q=0.7,*;q=0.7\r\n"
           // The answer is read as sent: no compression is asked for.
           "Accept-Encoding: identity\r\n"
           "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1; zh-CN; rv:1.9.0.1) Gecko/2008070208 Firefox/3.0.1\r\n"
           "Connection: keep-alive\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " +
           QByteArray::number(length) + "\r\n\r\n";
}
}  // namespace

QByteArray PostSmsRequest(const QString &url, const QString &line, QString *failure, const SmsWait &wait) {
    const QUrl address(url.trimmed());
    const QString scheme = address.scheme().toLower();
    // Only the web: a file: or other address must not be read as an answer.
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return fail(failure, QStringLiteral("短信网关地址不正确。"));
    const bool tls = scheme == QLatin1String("https");
    if (tls && !QSslSocket::supportsSsl()) return fail(failure, QStringLiteral("无法连接短信网关。"));

    // The answer is read here, on this thread, from a socket that never holds
    // more than what is left of the largest answer: however fast or however
    // long the gateway sends, no more is ever taken in, and the request ends
    // at once. (Qt's own HTTP client reads a chunked answer on a thread of its
    // own for as long as bytes keep coming, past any bound on its buffer, and
    // waits up to 5 s for that thread when it is deleted.)
    const QByteArray body = gbk(line) + QByteArrayLiteral("\r\n");
    const QByteArray request = requestHead(address, body.size()) + body;
    std::unique_ptr<QTcpSocket> socket(tls ? new QSslSocket : new QTcpSocket);
    socket->setReadBufferSize(kLargestSmsAnswer + 1);
    AnswerReader answer;
    qint64 taken = 0;
    enum class End { None, Answered, TimedOut, TooLarge, Malformed, Cut, NoConnection };
    End end = End::None;
    QEventLoop loop;
    const auto finish = [&](End e) {
        if (end != End::None) return;
        end = e;
        socket->abort();  // the connection is closed after the answer
        loop.quit();
    };
    const auto take = [&] {
        while (end == End::None && socket->bytesAvailable() > 0) {
            const QByteArray data = socket->read(kLargestSmsAnswer + 1 - taken);
            taken += data.size();
            if (taken > kLargestSmsAnswer) return finish(End::TooLarge);
            switch (answer.feed(data)) {
            case AnswerReader::More: break;
            case AnswerReader::Complete: return finish(End::Answered);
            case AnswerReader::Malformed: return finish(End::Malformed);
            case AnswerReader::TooLarge: return finish(End::TooLarge);
            }
        }
        // Over TLS a record must fit whole; in plain text the kernel keeps the rest.
        if (end == End::None && !tls) socket->setReadBufferSize(kLargestSmsAnswer + 1 - taken);
    };
    const auto closed = [&] {
        take();
        if (end != End::None) return;
        if (answer.completeAtClose()) return finish(End::Answered);
        finish(taken == 0 ? End::NoConnection : End::Cut);
    };
    QObject::connect(socket.get(), &QTcpSocket::readyRead, &loop, take);
    QObject::connect(socket.get(), &QTcpSocket::disconnected, &loop, closed);
    QObject::connect(socket.get(), &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError) return closed();
        finish(End::NoConnection);
    });
    const auto send = [&] { socket->write(request); };
    const quint16 defaultPort = tls ? 443 : 80;
    const quint16 port = quint16(address.port(defaultPort));
    if (tls) {
        auto *ssl = static_cast<QSslSocket *>(socket.get());
        QObject::connect(ssl, &QSslSocket::encrypted, &loop, send);
        ssl->connectToHostEncrypted(address.host(), port);
    } else {
        QObject::connect(socket.get(), &QTcpSocket::connected, &loop, send);
        socket->connectToHost(address.host(), port);
    }

    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { finish(End::TimedOut); });
    timer.start(wait.timeoutMs > 0 ? qMin(wait.timeoutMs, timeoutMs) : timeoutMs);
    // A timer bounds the wait. Input waits for the answer unless the caller
    // has it dispatched (and dropped) meanwhile.
    if (end == End::None) loop.exec(wait.userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    socket->disconnect(&loop);
    socket->abort();

    const int status = answer.status();
    switch (end) {
    case End::None:
    case End::NoConnection: return fail(failure, QStringLiteral("无法连接短信网关。"));
    case End::TimedOut: return fail(failure, QStringLiteral("短信网关没有及时应答。"));
    case End::TooLarge: return fail(failure, QStringLiteral("短信网关的应答太大。"));
    case End::Malformed: return fail(failure, QStringLiteral("短信网关的应答无法识别。"));
    case End::Cut: return fail(failure, QStringLiteral("短信网关的应答不完整。"));
    case End::Answered: break;
    }
    if (status >= 300 && status < 400) return fail(failure, QStringLiteral("短信网关要求转到其他地址（%1）。").arg(status));
    if (status < 200 || status >= 300) return fail(failure, QStringLiteral("短信网关应答出错（%1）。").arg(status));
    if (failure) failure->clear();
    return answer.received();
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

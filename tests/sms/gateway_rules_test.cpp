/*
 * Checks the SMS client from the text of a request to the bytes on the wire. The first tests open
 * no socket: they compare built request lines with their full expected text and feed reply bodies
 * to the parser. The SmsPost tests send lines over loopback to servers in the same process, so
 * PostSmsRequest has to let Qt events run while it waits. A failed exchange yields the body
 * "error" and a reason in failure, and the parser takes "error" as unreadable, so both halves
 * report the same outcome. The time limit is shared state that outlasts a call.
 */
#include "sms/gateway.h"
#include "support/fakegateway.h"

#include <gtest/gtest.h>

#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using namespace yoga;

namespace {
QString s(const char *utf8) { return QString::fromUtf8(utf8); }
// GBK is not among the encodings built into QStringEncoder, so this needs a Qt that can reach a
// converter for it, such as ICU.
QByteArray gbk(const QString &text) { return QStringEncoder("GBK").encode(text); }
}  // namespace

TEST(SmsRequestLine, KeepsTheOrderAndEncodesEveryValueAsGbk) {
    struct Case {
        QString line, expected;
    };
    // The whole line is compared, so parameter order, the "&" after the last value and the quoted
    // empty userid (%22%22) are all fixed. Bytes are escaped after the GBK conversion: 学 is the
    // two bytes D1 A7 and becomes %D1%A7. A space becomes %20, not "+", and the line break between
    // two mobiles becomes %0D%0A.
    const Case cases[] = {
        {SmsBalanceRequest(s("acc"), s("pw")), s("action=overage&userid=%22%22&account=acc&password=pw&")},
        // "&", "=", "+" and "%" in a value cannot start or end a parameter.
        {SmsBalanceRequest(s("a&b=c"), s("p+%x")),
         s("action=overage&userid=%22%22&account=a%26b%3Dc&password=p%2B%25x&")},
        {SmsSendRequest(s("acc"), s("pw"), s("13800000000\r\n13900000000"), s("学员：张三 ok【Velmora软件】￥")),
         s("action=send&userid=%22%22&account=acc&password=pw&mobile=13800000000%0D%0A13900000000"
           "&content=%D1%A7%D4%B1%A3%BA%D5%C5%C8%FD%20ok%A1%BEVelmora%C8%ED%BC%FE%A1%BF%A3%A4&")},
        {SmsSendRequest(s("a"), s("b"), QString(), s("x&mobile=1")),
         s("action=send&userid=%22%22&account=a&password=b&mobile=&content=x%26mobile%3D1&")},
    };
    for (const Case &c : cases) EXPECT_EQ(c.line, c.expected);
}

TEST(SmsReplyParse, ReadsTheFirstMessageAndOverageUnderTheDocumentElement) {
    struct Case {
        QByteArray body;
        bool readable;
        QString message, overage;
    };
    // The bytes are not UTF-8, so 操作成功 comes out right only if the parser follows the encoding
    // named in the XML declaration.
    const QByteArray gb2312 = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"gb2312\"?><r><message>") +
                              gbk(s("操作成功")) + QByteArrayLiteral("</message><overage>7</overage></r>");
    // The message is what makes a reply readable: without an overage the reply still counts and
    // overage stays empty, while an overage alone is not enough. Elements nested deeper than the
    // root's own children are passed over. The first row is used again after the loop, so it has
    // to stay a success.
    const Case cases[] = {
        {test::FakeGateway::reply(s("操作成功"), s("42")), true, s("操作成功"), s("42")},
        {gb2312, true, s("操作成功"), s("7")},
        {"<r><message>first</message><message>second</message></r>", true, s("first"), QString()},
        {"<r><x><message>deep</message></x><message>top</message></r>", true, s("top"), QString()},
        {"<r><x><message>deep only</message></x></r>", false, QString(), QString()},
        {"<r><overage>5</overage></r>", false, QString(), QString()},
        {"<r><message>操作成功</message>", false, QString(), QString()},  // never closed
        {"error", false, QString(), QString()},
        {"", false, QString(), QString()},
    };
    for (const Case &c : cases) {
        const SmsReply r = SmsReply::parse(c.body);
        SCOPED_TRACE(c.body.toStdString());
        EXPECT_EQ(r.readable, c.readable);
        if (c.readable) {
            EXPECT_EQ(r.message, c.message);
            EXPECT_EQ(r.overage, c.overage);
        } else {
            // An unreadable reply must never pass for a success, and it still has to give the user
            // a text and a reason.
            EXPECT_FALSE(r.succeeded());
            EXPECT_FALSE(r.failure.isEmpty());
            EXPECT_TRUE(r.refusalText().startsWith(s("短信发送失败！")));
        }
    }
    EXPECT_TRUE(SmsReply::parse(cases[0].body).succeeded());
    // A readable refusal shows the gateway's own message with "！" added, without the general
    // failure text in front.
    EXPECT_EQ(SmsReply::parse(test::FakeGateway::reply(s("余额不足"))).refusalText(), s("余额不足！"));
}

TEST(SmsReplyParse, ALongMessageIsCutForTheBox) {
    const QString longMessage = QString(2000000, QChar(u'错'));
    const SmsReply r = SmsReply::parse(test::FakeGateway::reply(longMessage));
    ASSERT_TRUE(r.readable);
    const QString shown = r.refusalText();
    // The bound leaves room for 200 characters of the message plus the closing "…" and "！".
    EXPECT_LE(shown.size(), 202);
    EXPECT_TRUE(shown.startsWith(longMessage.left(100)));
    EXPECT_TRUE(shown.endsWith(s("…！")));
}

class SmsPost : public ::testing::Test {
protected:
    // The limit belongs to the process, not to a request. TearDown also runs after a failed
    // ASSERT, so a shortened limit cannot leak into the next test.
    void TearDown() override { SetSmsTimeoutMs(15000); }
};

TEST_F(SmsPost, PostsOneGbkLineWithCrLfAndReturnsTheBodyAsReceived) {
    test::FakeGateway gateway;
    gateway.answer.body = test::FakeGateway::reply(s("操作成功"), s("9"));
    const QString line = SmsSendRequest(s("acc"), s("pw"), s("13800000000"), s("张三"));
    // Starts non-empty, so the check below proves that a successful call clears an old reason.
    QString failure = s("x");
    EXPECT_EQ(PostSmsRequest(gateway.url(), line, &failure), gateway.answer.body);
    EXPECT_TRUE(failure.isEmpty());

    ASSERT_EQ(gateway.requests.size(), 1);
    const QByteArray head = gateway.head(0);
    EXPECT_TRUE(head.startsWith("POST /smsgbk.aspx HTTP/1.")) << head.toStdString();
    // The line breaks on both sides pin the whole header line; an added charset parameter would
    // fail here.
    EXPECT_TRUE(head.contains("\r\nContent-Type: application/x-www-form-urlencoded\r\n"));
    EXPECT_TRUE(head.contains("\r\nAccept-Charset: gb2312,utf-8;q=0.7,*;q=0.7\r\n"));
    EXPECT_TRUE(head.contains("\r\nUser-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1;"));
    // Offering gzip would allow a compressed answer, while the caller expects the body as it was
    // sent.
    EXPECT_FALSE(head.toLower().contains("gzip"));
    // The line is plain ASCII once its values are escaped, so toLatin1 loses nothing and its
    // length in characters is its length in bytes. The 2 added to Content-Length is the closing
    // line break.
    EXPECT_EQ(gateway.body(0), line.toLatin1() + "\r\n");
    EXPECT_TRUE(head.contains("\r\nContent-Length: " + QByteArray::number(line.size() + 2)));
}

TEST_F(SmsPost, AnythingButA2xxAnswerIsError) {
    SetSmsTimeoutMs(300);
    test::FakeGateway target;  // where a redirection points: must not be asked
    target.answer.body = test::FakeGateway::reply(s("操作成功"));
    quint16 deadPort;
    {
        // Port 0 lets the system pick a free port. The probe closes at the end of the block, which
        // leaves a port where a connection is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        deadPort = probe.serverPort();
    }
    struct Case {
        const char *what;
        int status;
        int delayMs;
        bool redirect;
    };
    // Each row carries a body that reports success, so the failure can come only from the status,
    // the redirection or the delay of 3000 ms against a limit of 300 ms.
    const Case cases[] = {
        {"server error", 500, 0, false},
        {"not found", 404, 0, false},
        {"redirection", 302, 0, true},
        {"too slow", 200, 3000, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeGateway gateway;
        gateway.answer = {c.status, test::FakeGateway::reply(s("操作成功")), c.delayMs,
                          c.redirect ? target.url() : QString()};
        QString failure;
        EXPECT_EQ(PostSmsRequest(gateway.url(), s("action=overage&"), &failure), QByteArray("error"));
        EXPECT_FALSE(failure.isEmpty());
        // Exactly one request also means no second try after a failure, which for a send could
        // deliver the message twice.
        EXPECT_EQ(gateway.requests.size(), 1);
    }
    // After the closed port come addresses that are not HTTP at all; a local file in particular
    // must not be returned as if it were an answer.
    const QString badAddresses[] = {QStringLiteral("http://127.0.0.1:%1/smsgbk.aspx").arg(deadPort),
                                    s("file:///etc/hostname"), s("ftp://127.0.0.1/x"), s(""), s("not a url")};
    for (const QString &url : badAddresses) {
        QString failure;
        EXPECT_EQ(PostSmsRequest(url, s("action=overage&"), &failure), QByteArray("error")) << url.toStdString();
        EXPECT_FALSE(failure.isEmpty());
    }
    EXPECT_TRUE(target.requests.isEmpty());
}

TEST_F(SmsPost, AnHttpsAddressIsSpokenToOverTls) {
    SetSmsTimeoutMs(300);
    QTcpServer server;  // answers nothing: the client gives up at its time limit
    server.listen(QHostAddress::LocalHost, 0);
    QByteArray received;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [&received, socket] { received += socket->readAll(); });
    });
    EXPECT_EQ(PostSmsRequest(QStringLiteral("https://127.0.0.1:%1/smsgbk.aspx").arg(server.serverPort()),
                             s("action=overage&")),
              QByteArray("error"));
    ASSERT_FALSE(received.isEmpty());
    EXPECT_EQ(received.at(0), char(0x16));  // a TLS handshake, not a plain request
    EXPECT_FALSE(received.contains("action=overage"));
}

TEST_F(SmsPost, AnAnswerLargerThanTheLimitIsCutOffAndFails) {
    // Long enough that the size limit ends these exchanges before the time limit does; the text in
    // failure tells the two apart.
    SetSmsTimeoutMs(5000);
    const QString tooLarge = s("短信网关的应答太大。");
    {
        test::FakeGateway gateway;
        // The limit is inclusive: exactly kLargestSmsAnswer bytes are returned whole, and the one
        // byte added below turns the same answer into an error.
        gateway.answer.body = QByteArray(kLargestSmsAnswer, 'x');
        QString failure;
        EXPECT_EQ(PostSmsRequest(gateway.url(), s("action=overage&"), &failure), gateway.answer.body);
        EXPECT_TRUE(failure.isEmpty());
        gateway.answer.body += 'x';
        EXPECT_EQ(PostSmsRequest(gateway.url(), s("action=overage&"), &failure), QByteArray("error"));
        EXPECT_EQ(failure, tooLarge);
    }
    // A body without a length that never ends.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    qint64 sent = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        // The timer is a child of the socket, so it stops when the socket is destroyed and never
        // writes to a dead one.
        auto *more = new QTimer(socket);
        QObject::connect(socket, &QTcpSocket::readyRead, [socket, more, &sent] {
            socket->readAll();
            // The request may arrive in several pieces. An active timer means the header has gone
            // out already and must not be repeated inside the body.
            if (more->isActive()) return;
            sent += socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<returnsms><message>");
            more->start(1);
        });
        QObject::connect(more, &QTimer::timeout, [socket, &sent] {
            // Waits while 64 KiB are still unsent, so a client that reads slowly does not make the
            // buffer grow without end.
            if (socket->bytesToWrite() < 65536) sent += socket->write(QByteArray(16384, 'x'));
        });
    });
    QString failure;
    EXPECT_EQ(PostSmsRequest(QStringLiteral("http://127.0.0.1:%1/smsgbk.aspx").arg(server.serverPort()),
                             s("action=overage&"), &failure),
              QByteArray("error"));
    EXPECT_EQ(failure, tooLarge);
    // More than the limit was handed to the socket, so the client had to stop by counting what it
    // received, with no Content-Length to warn it.
    EXPECT_GT(sent, kLargestSmsAnswer);
}

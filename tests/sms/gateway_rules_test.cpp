#include "sms/gateway.h"
#include "support/endlessgateway.h"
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
    const QByteArray gb2312 = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"gb2312\"?><r><message>") +
                              gbk(s("操作成功")) + QByteArrayLiteral("</message><overage>7</overage></r>");
    QByteArray billionLaughs = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i)
        billionLaughs += "<!ENTITY l" + QByteArray::number(i) + " \"" +
                         ("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
    billionLaughs += "]><r><message>&l9;</message></r>";
    const Case cases[] = {
        {test::FakeGateway::reply(s("操作成功"), s("42")), true, s("操作成功"), s("42")},
        {gb2312, true, s("操作成功"), s("7")},
        {"<r><message>first</message><message>second</message></r>", true, s("first"), QString()},
        {"<r><x><message>deep</message></x><message>top</message></r>", true, s("top"), QString()},
        {"<r><x><message>deep only</message></x></r>", false, QString(), QString()},
        {"<r><overage>5</overage></r>", false, QString(), QString()},
        {"<r><message>操作成功</message>", false, QString(), QString()},  // never closed
        // markup to the brim: nested deep, or entities that would grow without end
        {"<r><message>" + QByteArray("<b>").repeated(4000) + "操作成功" + QByteArray("</b>").repeated(4000) + "</message></r>",
         true, s("操作成功"), QString()},
        {"<r>" + QByteArray("<b>").repeated(10000), false, QString(), QString()},
        {billionLaughs, false, QString(), QString()},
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
            EXPECT_FALSE(r.succeeded());
            EXPECT_FALSE(r.failure.isEmpty());
            EXPECT_TRUE(r.refusalText().startsWith(s("短信发送失败！")));
        }
    }
    EXPECT_TRUE(SmsReply::parse(cases[0].body).succeeded());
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
    QString failure = s("x");
    EXPECT_EQ(PostSmsRequest(gateway.url(), line, &failure), gateway.answer.body);
    EXPECT_TRUE(failure.isEmpty());

    ASSERT_EQ(gateway.requests.size(), 1);
    // HTTP/1.0, the fields in this order; the connection is closed after the answer.
    EXPECT_EQ(gateway.head(0),
              "POST /smsgbk.aspx HTTP/1.0\r\n"
              "Host: 127.0.0.1:" + QByteArray::number(gateway.port()) +
                  "\r\n"
                  "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
                  "Accept-Charset: gb2312,utf-8;q=0.7,*;q=0.7\r\n"
                  "Accept-Encoding: identity\r\n"
                  "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1; zh-CN; rv:1.9.0.1) Gecko/2008070208 "
                  "Firefox/3.0.1\r\n"
                  "Connection: keep-alive\r\n"
                  "Content-Type: application/x-www-form-urlencoded\r\n"
                  "Content-Length: " +
                  QByteArray::number(line.size() + 2));
    EXPECT_EQ(gateway.body(0), line.toLatin1() + "\r\n");

    // The path and query of the address are the target.
    gateway.raw = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
    EXPECT_EQ(PostSmsRequest(gateway.url() + s("?a=%E4%B8%AD&b=1"), line), QByteArray("ok"));
    ASSERT_EQ(gateway.requests.size(), 2);
    EXPECT_TRUE(gateway.head(1).startsWith("POST /smsgbk.aspx?a=%E4%B8%AD&b=1 HTTP/1.0\r\n"));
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
    SetSmsTimeoutMs(5000);
    const QString tooLarge = s("短信网关的应答太大。");
    {
        // The limit holds for the whole answer as it arrives, its head included.
        test::FakeGateway gateway;
        gateway.answer.body = QByteArray(kLargestSmsAnswer, 'x');
        gateway.answer.body.chop(gateway.response().size() - kLargestSmsAnswer);
        ASSERT_EQ(gateway.response().size(), kLargestSmsAnswer);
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
        auto *more = new QTimer(socket);
        QObject::connect(socket, &QTcpSocket::readyRead, [socket, more, &sent] {
            socket->readAll();
            if (more->isActive()) return;
            sent += socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<returnsms><message>");
            more->start(1);
        });
        QObject::connect(more, &QTimer::timeout, [socket, &sent] {
            if (socket->bytesToWrite() < 65536) sent += socket->write(QByteArray(16384, 'x'));
        });
    });
    QString failure;
    EXPECT_EQ(PostSmsRequest(QStringLiteral("http://127.0.0.1:%1/smsgbk.aspx").arg(server.serverPort()),
                             s("action=overage&"), &failure),
              QByteArray("error"));
    EXPECT_EQ(failure, tooLarge);
    EXPECT_GT(sent, kLargestSmsAnswer);
}

TEST_F(SmsPost, TheAnswerIsReadByItsLengthInChunksOrUpToTheClose) {
    SetSmsTimeoutMs(3000);
    const QString bad = s("短信网关的应答无法识别。"), cut = s("短信网关的应答不完整。"), tooLarge = s("短信网关的应答太大。");
    QByteArray bigChunks;  // more than the limit in all, then a proper end
    for (int i = 0; i < 40; ++i) bigChunks += "400\r\n" + QByteArray(1024, 'x') + "\r\n";
    struct Case {
        const char *what;
        QByteArray raw;
        QByteArray body;  // when it is read
        QString failure;  // when it is not
    };
    const Case cases[] = {
        {"chunks, an extension and a trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6;x=1\r\n world\r\n0\r\nX-Trailer: 1\r\n\r\n",
         "hello world", {}},
        {"chunks over a length", "HTTP/1.1 200 OK\r\ntransfer-encoding: Chunked\r\nContent-Length: 3\r\n\r\n2\r\nok\r\n0\r\n\r\n",
         "ok", {}},
        {"by its length, what follows ignored", "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello and more", "hello", {}},
        {"up to the close", "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\nto the close", "to the close", {}},
        {"lines ended by LF alone", "HTTP/1.0 200 OK\nContent-Length: 2\n\nok", "ok", {}},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", "", {}},
        {"not HTTP", "<returnsms><message>操作成功</message></returnsms>\r\n\r\n", {}, bad},
        {"status of letters", "HTTP/1.1 2OO OK\r\n\r\n", {}, bad},
        {"another protocol", "HTTP/2 200\r\n\r\n", {}, bad},
        {"a field without a colon", "HTTP/1.1 200 OK\r\nno colon here\r\n\r\nok", {}, bad},
        {"a length below 0", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\nok", {}, bad},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nok", {}, bad},
        {"a chunk size that is no number", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nok\r\n0\r\n\r\n", {},
         bad},
        {"a chunk longer than it says", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nokX\r\n0\r\n\r\n", {}, bad},
        {"shorter than its length", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nshort", {}, cut},
        {"chunks without the last", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", {}, cut},
        {"a head cut short", "HTTP/1.0 200 OK\r\nContent-", {}, cut},
        {"a length past the limit", "HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nok", {}, tooLarge},
        {"a chunk past the limit", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFFFF\r\nok", {},
         tooLarge},
        {"a head past the limit", "HTTP/1.0 200 OK\r\n" + QByteArray("X-Filler: y\r\n").repeated(3000) + "\r\nok", {},
         tooLarge},
        {"chunks past the limit that end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + bigChunks + "0\r\n\r\n",
         {}, tooLarge},
        {"markup past the limit", "HTTP/1.0 200 OK\r\n\r\n<returnsms>" + QByteArray("<message>").repeated(8000), {},
         tooLarge},
        {"an error status in chunks", "HTTP/1.1 500 Oops\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n", {},
         s("短信网关应答出错（500）。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeGateway gateway;
        gateway.raw = c.raw;
        QString failure;
        const QByteArray reply = PostSmsRequest(gateway.url(), s("action=overage&"), &failure);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(reply, c.failure.isEmpty() ? c.body : QByteArray("error"));
    }
}

TEST_F(SmsPost, AnEndlessAnswerIsCutOffAtTheLimitEveryTimeAndTheLoopGoesOn) {
    test::EndlessGateway gateway;
    int ticks = 0;  // the event loop turning while the client waits
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++ticks; });
    heartbeat.start(0);
    const qint64 peakBefore = test::processPeakMemoryKb();
    ASSERT_GT(peakBefore, 0);
    ASSERT_GT(test::processBytesRead(), 0);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        gateway.setPace(test::EndlessGateway::paceOf(i));
        const int ticksBefore = ticks;
        const qint64 readBefore = test::processBytesRead();
        QString failure;
        ASSERT_EQ(PostSmsRequest(gateway.url(), s("action=overage&"), &failure), QByteArray("error"));
        const qint64 read = test::processBytesRead() - readBefore;
        ASSERT_EQ(failure, s("短信网关的应答太大。"));
        ASSERT_LE(read, kLargestSmsAnswer + test::kReadBesides);
        ASSERT_GT(ticks, ticksBefore);
        // The request is over when the call returns: nothing goes on reading.
        ASSERT_TRUE(gateway.allClosed());
    }
    EXPECT_LT(test::processPeakMemoryKb() - peakBefore, 16 * 1024);

    // One that trickles in stops at the time limit all the same.
    SetSmsTimeoutMs(20);
    gateway.setPace(test::EndlessGateway::Pace::Slow);
    QString failure;
    EXPECT_EQ(PostSmsRequest(gateway.url(), s("action=overage&"), &failure), QByteArray("error"));
    EXPECT_EQ(failure, s("短信网关没有及时应答。"));
    EXPECT_TRUE(gateway.allClosed());
}

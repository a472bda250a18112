// yoga-testgateway [PORT]: a stand-in SMS gateway on 127.0.0.1 (port 8090
// unless given) for trying the program's SMS without an account: it answers
// every request "操作成功" with 100 messages left and prints each request's
// parameters. Point the INI key "url" at http://127.0.0.1:PORT/smsgbk.aspx.

#include "support/fakegateway.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QTimer>
#include <QRegularExpression>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const quint16 port = argc > 1 ? quint16(QByteArray(argv[1]).toUShort()) : 8090;
    yoga::test::FakeGateway gateway(-1, 0, port);
    if (gateway.port() == 0) {
        std::fprintf(stderr, "yoga-testgateway: cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    gateway.answer.body = yoga::test::FakeGateway::reply(QStringLiteral("操作成功"));
    std::printf("SMS test gateway: %s\n", qPrintable(gateway.url()));
    std::fflush(stdout);
    int shown = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (; shown < gateway.requests.size(); ++shown) {
            // the program sends its parameters percent-encoded in GBK
            QStringDecoder gbk("GBK");
            const QByteArray body = QByteArray::fromPercentEncoding(gateway.body(shown).trimmed().replace('+', ' '));
            QString line = gbk.decode(body);
            line.replace(QRegularExpression(QStringLiteral("password=[^&]*")), QStringLiteral("password=***"));
            std::printf("%s\n", line.toLocal8Bit().constData());
            std::fflush(stdout);
        }
    });
    poll.start(100);
    return app.exec();
}

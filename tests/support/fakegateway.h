#pragma once
// A stand-in SMS gateway on 127.0.0.1: records each raw request and gives
// the answer set in `answer`. It takes a bounded number of requests and
// stops listening by itself after its lifetime.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace yoga::test {

class FakeGateway : public QObject {
    Q_OBJECT
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        int delayMs = 0;   // wait this long before answering
        QString location;  // sent as "Location" (redirections)
    };

    // maxRequests below 0 takes any number, a lifetime of 0 listens until it
    // is destroyed; port 0 is any free port.
    explicit FakeGateway(int maxRequests = 8, int lifetimeMs = 10000, quint16 port = 0);
    ~FakeGateway() override;

    // The gateway address with the usual path.
    QString url() const;
    quint16 port() const;

    Answer answer;
    // When set, sent as it stands in place of the answer built from `answer`.
    QByteArray raw;
    // The bytes of the answer as they are sent, head and body.
    QByteArray response() const;
    QList<QByteArray> requests;  // head and body as received
    QByteArray body(int i) const;
    QByteArray head(int i) const;

    // An XML answer of the gateway's form, in UTF-8.
    static QByteArray reply(const QString &message, const QString &overage = QStringLiteral("100"));

private:
    void accept();
    void read(QTcpSocket *socket);
    void respond(QTcpSocket *socket);

    QTcpServer *server;
    int left;
};

}  // namespace yoga::test

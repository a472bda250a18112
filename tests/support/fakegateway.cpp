/*
 * Answers HTTP requests on a loopback port from the Qt event loop of its own thread, so nothing is
 * accepted or answered unless that loop runs. Each accepted socket gathers its bytes in a property
 * until the request is complete; the request is then recorded and a timer sends the answer. The
 * public fields can be changed between requests to vary what comes back.
 */
#include "support/fakegateway.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace yoga::test {

namespace {
const QByteArray kHeadEnd = QByteArrayLiteral("\r\n\r\n");

// The name is matched in any case and the trim drops the CR left by the split; a missing or
// unreadable length counts as 0.
int contentLength(const QByteArray &head) {
    for (const QByteArray &line : head.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            return line.mid(colon + 1).trimmed().toInt();
    }
    return 0;
}

QByteArray reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
}  // namespace

// Closing the server at the end of the lifetime stops new connections only; those already accepted
// are still served.
FakeGateway::FakeGateway(int maxRequests, int lifetimeMs, quint16 port)
    : server(new QTcpServer(this)), left(maxRequests) {
    server->listen(QHostAddress::LocalHost, port);
    connect(server, &QTcpServer::newConnection, this, &FakeGateway::accept);
    if (lifetimeMs > 0) QTimer::singleShot(lifetimeMs, this, [this] { server->close(); });
}

FakeGateway::~FakeGateway() { server->close(); }

QString FakeGateway::url() const { return QStringLiteral("http://127.0.0.1:%1/smsgbk.aspx").arg(port()); }

quint16 FakeGateway::port() const { return server->serverPort(); }

// read records a request only after the blank line has arrived, so the separator is found here; i
// must be a valid index.
QByteArray FakeGateway::head(int i) const {
    const QByteArray &r = requests.at(i);
    return r.left(r.indexOf(kHeadEnd));
}

QByteArray FakeGateway::body(int i) const {
    const QByteArray &r = requests.at(i);
    return r.mid(r.indexOf(kHeadEnd) + kHeadEnd.size());
}

// Both texts go in without escaping, so markup in them becomes part of the XML.
QByteArray FakeGateway::reply(const QString &message, const QString &overage) {
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><returnsms><returnstatus>x</returnstatus>"
                             "<message>") +
           message.toUtf8() + QByteArrayLiteral("</message><overage>") + overage.toUtf8() +
           QByteArrayLiteral("</overage></returnsms>");
}

void FakeGateway::accept() {
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        socket->setParent(this);
        // The limit counts connections: with 2, the third is aborted. A negative limit never
        // reaches 0 and so never refuses.
        if (left == 0) {
            socket->abort();
            continue;
        }
        if (left > 0) --left;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void FakeGateway::read(QTcpSocket *socket) {
    QByteArray data = socket->property("data").toByteArray() + socket->readAll();
    socket->setProperty("data", data);
    const int end = data.indexOf(kHeadEnd);
    // With a head of 100 bytes and a Content-Length of 20, the request is complete at 100 + 4 + 20
    // = 124 bytes.
    if (end < 0 || data.size() < end + kHeadEnd.size() + contentLength(data.left(end))) return;
    // Bytes that arrive after a complete request must not record it or answer it twice.
    if (socket->property("seen").toBool()) return;
    socket->setProperty("seen", true);
    requests.append(data);
    // The client may hang up during the delay and the socket be deleted, which clears the guard.
    // The delay is fixed here, but the answer's content is read when the timer fires.
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(answer.delayMs, this, [this, guard] {
        if (guard) respond(guard);
    });
}

QByteArray FakeGateway::response() const {
    if (!raw.isEmpty()) return raw;
    QByteArray out = "HTTP/1.0 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
    out += "Content-Type: text/xml\r\nConnection: close\r\n";
    if (!answer.location.isEmpty()) out += "Location: " + answer.location.toUtf8() + "\r\n";
    return out + "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n" + answer.body;
}

void FakeGateway::respond(QTcpSocket *socket) {
    socket->write(response());
    // Qt sends what is still buffered before it closes the connection.
    socket->disconnectFromHost();
}

}  // namespace yoga::test

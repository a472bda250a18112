/*
 * Serves HTTP answers that never finish on a loopback port, and reads two counters of the test
 * process from /proc. One thread accepts connections and starts a thread for each, which reads the
 * request's head and then sends the same block over and over. The mutex guards the stop flag, the
 * pace, the count of open connections and the list of threads. Polls last at most 20 ms, so the
 * destructor can stop and join the threads soon.
 */
#include "support/endlessgateway.h"

#include <QByteArray>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace yoga::test {

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kConnectionLifetime = std::chrono::seconds(10);
constexpr auto kGatewayLifetime = std::chrono::seconds(60);

// The size line is hexadecimal and leaves out the framing: "xxx" goes out as 3, CRLF, xxx, CRLF, 8
// bytes in all.
QByteArray chunk(const QByteArray &data) { return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n"; }

// What one send writes: several tiny chunks make one block, so that they go
// out as fast as the big ones.
QByteArray block(EndlessGateway::Pace pace) {
    switch (pace) {
    case EndlessGateway::Pace::Fast: return chunk(QByteArray(16384, 'x'));
    // 2048 chunks of 8 bytes make 16384 bytes, close to the 16392 of the fast block.
    case EndlessGateway::Pace::Tiny: return chunk("xxx").repeated(2048);
    case EndlessGateway::Pace::Slow: return chunk(QByteArray(256, 'x'));
    }
    return {};
}

// Takes the first number after the key, so "VmHWM:   5120 kB" gives 5120; -1 means the file did
// not open or has no such line.
qint64 procField(const char *file, const QByteArray &key) {
    QFile f(QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}
}  // namespace

EndlessGateway::EndlessGateway() {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Port 0 in the zeroed address lets the kernel pick a free one, which getsockname reads back;
    // port stays 0 if a step fails.
    if (::bind(listener, reinterpret_cast<sockaddr *>(&address), size) == 0 &&
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size) == 0 && ::listen(listener, 16) == 0)
        port = ntohs(address.sin_port);
    acceptor = std::thread([this] { acceptLoop(); });
}

EndlessGateway::~EndlessGateway() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // The lock is released by now, as acceptLoop needs it to see the flag. Joining the acceptor
    // first means that threads no longer grows while the loop walks it.
    acceptor.join();
    for (std::thread &t : threads) t.join();
    ::close(listener);
}

EndlessGateway::Pace EndlessGateway::paceOf(int request) {
    // Requests 0 and 1 are fast, 2 and 3 tiny, 4 and 5 fast again; 19 would be tiny with 18, but
    // this test comes first.
    if (request % 20 == 19) return Pace::Slow;
    return (request / 2) % 2 ? Pace::Tiny : Pace::Fast;
}

QString EndlessGateway::url() const { return QStringLiteral("http://127.0.0.1:%1/smsgbk.aspx").arg(port); }

void EndlessGateway::setPace(Pace p) {
    std::lock_guard lock(mutex);
    pace = p;
}

bool EndlessGateway::allClosed() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(3), [this] { return open == 0; });
}

void EndlessGateway::acceptLoop() {
    const auto end = Clock::now() + kGatewayLifetime;
    while (Clock::now() < end) {
        pollfd p{listener, POLLIN, 0};
        const int ready = ::poll(&p, 1, 20);
        std::lock_guard lock(mutex);
        if (stopping) return;
        if (ready <= 0) continue;
        const int socket = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        ++open;
        // The pace is copied under the lock, so a later setPace leaves this connection as it is.
        threads.emplace_back([this, socket, p = pace] { serve(socket, p); });
    }
}

void EndlessGateway::serve(int socket, Pace p) {
    const auto end = Clock::now() + kConnectionLifetime;
    const auto stopped = [this] {
        std::lock_guard lock(mutex);
        return stopping;
    };
    // The request's head, then the answer without waiting for its body.
    QByteArray request;
    char buffer[4096];
    while (!request.contains("\r\n\r\n") && Clock::now() < end && !stopped()) {
        pollfd in{socket, POLLIN, 0};
        if (::poll(&in, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, n);
    }
    QByteArray out = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n" +
                     chunk("<?xml version=\"1.0\" encoding=\"utf-8\"?><returnsms><message>");
    const QByteArray more = block(p);
    qsizetype at = 0;
    while (request.contains("\r\n\r\n") && Clock::now() < end && !stopped()) {
        pollfd w{socket, POLLOUT, 0};
        const int ready = ::poll(&w, 1, 20);
        if (ready < 0 || (ready > 0 && (w.revents & (POLLERR | POLLHUP)))) break;
        if (ready == 0) continue;
        // A send may take only part of the block: after 10000 of 16392 bytes, the next one starts
        // at 10000. A full socket buffer gives EAGAIN and another poll, a closed peer an error
        // instead of SIGPIPE.
        const ssize_t n = ::send(socket, out.constData() + at, out.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno != EAGAIN) break;
        if (n > 0) at += n;
        if (at == out.size()) {
            out = more;
            at = 0;
            if (p == Pace::Slow) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ::close(socket);
    // The socket is closed before the count drops, so allClosed cannot return true while a
    // descriptor is still open.
    std::lock_guard lock(mutex);
    --open;
    changed.notify_all();
}

qint64 processBytesRead() { return procField("/proc/self/io", "rchar:"); }

qint64 processPeakMemoryKb() { return procField("/proc/self/status", "VmHWM:"); }

}  // namespace yoga::test

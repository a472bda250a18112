#pragma once
// A gateway whose answer never ends: after a head that says "chunked", chunk
// follows chunk until the client closes the connection. It sends from
// threads of its own, so it goes on while the client's thread is busy or
// blocked; each connection ends by itself after a few seconds, and the
// gateway stops taking connections after a minute.
// Also what the test process has taken in: the bytes it has read and its
// peak memory.

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace yoga::test {

class EndlessGateway {
public:
    enum class Pace {
        Fast,  // chunks of 16 KB, as fast as the client takes them
        Tiny,  // chunks of 3 bytes, as fast as the client takes them
        Slow,  // a chunk of 256 bytes, then a pause of a millisecond
    };

    EndlessGateway();
    ~EndlessGateway();
    EndlessGateway(const EndlessGateway &) = delete;
    EndlessGateway &operator=(const EndlessGateway &) = delete;

    // The paces of a series of requests in turn: fast and tiny by pairs, slow
    // every 20th.
    static Pace paceOf(int request);

    QString url() const;
    // For the connections taken from now on.
    void setPace(Pace pace);
    // True once the client has closed every connection taken (waited for up
    // to a few seconds).
    bool allClosed();

private:
    void acceptLoop();
    void serve(int socket, Pace pace);

    int listener = -1;
    int port = 0;
    Pace pace = Pace::Fast;
    bool stopping = false;
    int open = 0;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::thread> threads;  // each connection's; guarded by mutex
    std::thread acceptor;
};

// The bytes this process has read so far (sockets and files).
qint64 processBytesRead();
// What the process reads besides an answer while it waits (its own /proc files).
inline constexpr qint64 kReadBesides = 1024;
// The most memory this process has held so far, in KB.
qint64 processPeakMemoryKb();

}  // namespace yoga::test

#pragma once
// The program started on the generated club (100,000 members, 5,000,000
// visits), every window created and the super user logged in; made once per
// benchmark run. The database is made once at $YOGA_BENCH_DB (default
// /tmp/yoga-bench.qzd) and reused.

#include <QTemporaryDir>
#include <QtGlobal>

struct sqlite3;

namespace yoga::bench {

constexpr int kMembers = 100000;
constexpr int kVisits = 5000000;

struct Desk {
    QTemporaryDir folder;
    Desk();
    sqlite3 *handle();
};

Desk &desk();

// The heap in use, in bytes (malloc's count: freed memory reused by a list
// does not hide it as it can in the resident size).
qint64 heapInUse();
// A line of /proc/self/status in kB ("VmHWM:" the resident peak, "VmRSS:").
qint64 statusKb(const char *key);

}  // namespace yoga::bench

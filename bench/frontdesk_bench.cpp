// The front desk's two hot paths on a large club database, each beside its
// floor: the very statements it ran, replayed bare through the C API.
//
//   bash scripts/build.sh
//   QT_QPA_PLATFORM=offscreen build/yoga-bench
//
// The database (100,000 members, 5,000,000 visits) is made once at
// $YOGA_BENCH_DB (default /tmp/yoga-bench.qzd) and reused.

#include "access/login.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "bench/desk.h"
#include "bench/generate.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "frontdesk/checkin.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

using namespace yoga;
using bench::Desk;
using bench::desk;
using bench::kMembers;

namespace {

// Records what the connection runs, with the bound values written in.
struct Trace {
    QStringList statements;
    static int callback(unsigned type, void *ctx, void *p, void *) {
        if (type != SQLITE_TRACE_STMT) return 0;
        char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p));
        if (sql) static_cast<Trace *>(ctx)->statements << QString::fromUtf8(sql);
        sqlite3_free(sql);
        return 0;
    }
    void start(sqlite3 *db) {
        statements.clear();
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Trace::callback, this);
    }
    void stop(sqlite3 *db) { sqlite3_trace_v2(db, 0, nullptr, nullptr); }
};

// The statements prepared once and stepped to the end on each run.
struct Replay {
    std::vector<sqlite3_stmt *> prepared;
    Replay(sqlite3 *db, const QStringList &sql) {
        for (const QString &s : sql) {
            sqlite3_stmt *st = nullptr;
            const QByteArray u = s.toUtf8();
            if (sqlite3_prepare_v2(db, u.constData(), u.size(), &st, nullptr) == SQLITE_OK) prepared.push_back(st);
        }
    }
    ~Replay() {
        for (sqlite3_stmt *st : prepared) sqlite3_finalize(st);
    }
    void run() {
        for (sqlite3_stmt *st : prepared) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_type(st, 0));
            }
            sqlite3_reset(st);
        }
    }
};

QString someCard(int i) { return bench::cardNumber((i * 7919) % kMembers); }

void BM_CardLookup(benchmark::State &state) {
    desk();
    int i = 0;
    for (auto _ : state) deskPanel->LoadMemberPanel(someCard(i++));
}

void BM_CardLookupFloor(benchmark::State &state) {
    Desk &d = desk();
    Trace trace;
    trace.start(d.handle());
    deskPanel->LoadMemberPanel(someCard(1));
    trace.stop(d.handle());
    Replay replay(d.handle(), trace.statements);
    state.counters["statements"] = double(trace.statements.size());
    for (auto _ : state) replay.run();
}

void BM_CheckInCommit(benchmark::State &state) {
    desk();
    int i = 0;
    for (auto _ : state) RecordCheckIn(korvtDMForm->mainADOC, someCard(i++), Clock::now(), OperatorName());
}

void BM_CheckInCommitFloor(benchmark::State &state) {
    Desk &d = desk();
    Trace trace;
    trace.start(d.handle());
    RecordCheckIn(korvtDMForm->mainADOC, someCard(3), Clock::now(), OperatorName());
    trace.stop(d.handle());
    Replay replay(d.handle(), trace.statements);
    state.counters["statements"] = double(trace.statements.size());
    for (auto _ : state) replay.run();
}
}  // namespace

BENCHMARK(BM_CardLookup)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CardLookupFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CheckInCommit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CheckInCommitFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    YogaApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

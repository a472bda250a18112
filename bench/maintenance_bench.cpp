// Backup and compaction of the whole generated club (100,000 members,
// 5,000,000 visits), each beside its floor:
// - the backup as the dialog runs it (the copy aside, the progress window up,
//   the window painting), beside a plain durable copy of the same file
//   through the C library (fread/fwrite, fflush, fsync);
// - the compaction as the dialog runs it (every dataset closed, the wait
//   window up, VACUUM aside), beside sqlite3_exec(db, "VACUUM") on a keyed
//   copy of the same file.
//
//   YOGA_BENCH_DB=/tmp/bench-maint.qzd QT_QPA_PLATFORM=offscreen build/yoga-bench --benchmark_filter=Maintenance

#include "bench/desk.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "maintenance/maintenance.h"
#include "maintenance/ysgc.h"
#include "ui/background.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

using namespace yoga;

namespace {
QString benchFolder(const char *name) {
    const QString f = QDir(bench::desk().folder.path()).filePath(QString::fromLatin1(name));
    QDir().mkpath(f);
    return f;
}

// Every iteration starts with nothing of the one before waiting to be
// written: the disk's queue is not timed against the next one.
void settle(benchmark::State &state) {
    state.PauseTiming();
    ::sync();
    state.ResumeTiming();
}

void sizeCounter(benchmark::State &state, const QString &path) {
    state.counters["MB"] = double(QFileInfo(path).size()) / (1 << 20);
}

// The resident peak from here on (the kernel forgets the earlier one).
void resetPeak() {
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}
void peakCounter(benchmark::State &state) { state.counters["peakMB"] = double(bench::statusKb("VmHWM:")) / 1024; }

void BM_MaintenanceBackup(benchmark::State &state) {
    const QString to = benchFolder("backup");
    for (auto _ : state) {
        settle(state);
        Refusal refusal;
        ui::runWithProgress(QStringLiteral("正在备份数据，请稍候……"), nullptr, [&](const ui::ProgressReport &report) {
            refusal = BackupDatabase(korvtDMForm->mainADOC, to, report);
        });
        if (refusal) state.SkipWithError(qPrintable(refusal.text));
    }
    sizeCounter(state, korvtDMForm->mainADOC.path());
}

void BM_MaintenanceBackupFloor(benchmark::State &state) {
    const QByteArray from = QFile::encodeName(korvtDMForm->mainADOC.path());
    const QByteArray to = QFile::encodeName(benchFolder("floor") + QStringLiteral("/yoga.qzb"));
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        settle(state);
        FILE *in = std::fopen(from.constData(), "rb");
        FILE *out = std::fopen(to.constData(), "wb");
        size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) std::fwrite(buffer.data(), 1, n, out);
        std::fflush(out);
        ::fsync(fileno(out));
        std::fclose(out);
        std::fclose(in);
    }
    sizeCounter(state, QString::fromLocal8Bit(to));
}

void BM_MaintenanceCompaction(benchmark::State &state) {
    bench::desk();
    resetPeak();
    for (auto _ : state) {
        settle(state);
        Refusal refusal;
        ysgcForm->wait(QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"), [&] {
            refusal = CompactDatabaseFile(korvtDMForm->mainADOC);
            return !refusal;
        });
        if (refusal) state.SkipWithError(qPrintable(refusal.text));
    }
    sizeCounter(state, korvtDMForm->mainADOC.path());
    peakCounter(state);
}

// A keyed copy of the same file, made once before the first run (untimed).
void BM_MaintenanceCompactionFloor(benchmark::State &state) {
    static const QString copy = [] {
        const QString c = benchFolder("vacuum") + QStringLiteral("/yoga.qzd");
        QFile::remove(c);
        QFile::copy(qEnvironmentVariable("YOGA_BENCH_DB", QStringLiteral("/tmp/yoga-bench.qzd")), c);
        return c;
    }();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = Config::databasePassword().toUtf8();
    sqlite3_key(db, key.constData(), key.size());
    resetPeak();
    for (auto _ : state) {
        settle(state);
        if (sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
    }
    sqlite3_close(db);
    sizeCounter(state, copy);
    peakCounter(state);
}
}  // namespace

BENCHMARK(BM_MaintenanceBackup)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_MaintenanceBackupFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_MaintenanceCompaction)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_MaintenanceCompactionFloor)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// Backup and compaction of the whole generated club (100,000 members,
// 5,000,000 visits), each beside its floor by turns (bench/turns.h), the disk
// synced before each turn (untimed):
// - the backup as the dialog runs it (the copy aside, the progress window up,
//   the window's thread handling its events), beside a plain durable copy of
//   the same file through the C library (fread/fwrite, fflush, fsync);
// - the compaction as the dialog runs it (every dataset closed, the wait
//   window up, VACUUM aside), beside sqlite3_exec(db, "VACUUM") on a keyed
//   copy of the same file, as the SQLite shell runs it.
// Counters: program_ms, floor_ms and their ratio; frozen_ms, the longest
// time the window's thread went without handling its events (it repaints
// within that); bar_steps, the progress bar's distinct values seen; peakMB
// and floor_peakMB, the resident peak of the process over each side's turns.
//
//   YOGA_BENCH_DB=/tmp/bench-maint.qzd QT_QPA_PLATFORM=offscreen build/yoga-bench --benchmark_filter=Maintenance

#include "bench/desk.h"
#include "bench/turns.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "maintenance/maintenance.h"
#include "maintenance/ysgc.h"
#include "ui/background.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSet>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace yoga;

namespace {
QString benchFolder(const char *name) {
    const QString f = QDir(bench::desk().folder.path()).filePath(QString::fromLatin1(name));
    QDir().mkpath(f);
    return f;
}

void settle() { ::sync(); }  // nothing of the turn before still waiting to be written

// Watches the window's thread while a turn runs: the longest gap between
// two of its events, and the progress bar's values.
class Watch {
public:
    Watch() {
        QObject::connect(&tick, &QTimer::timeout, [this] {
            longest = std::max(longest, beat.restart());
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *bar = qobject_cast<QProgressDialog *>(w); bar && bar->isVisible()) steps.insert(bar->value());
        });
        tick.setInterval(1);
    }
    void start() {
        beat.start();
        tick.start();
    }
    void stop() {
        longest = std::max(longest, beat.restart());
        tick.stop();
    }
    qint64 longest = 0;
    QSet<int> steps;

private:
    QTimer tick;
    QElapsedTimer beat;
};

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

void BM_MaintenanceBackup(benchmark::State &state) {
    const QString to = benchFolder("backup");
    const QByteArray from = QFile::encodeName(korvtDMForm->mainADOC.path());
    const QByteArray floorTo = QFile::encodeName(benchFolder("floor") + QStringLiteral("/yoga.qzb"));
    std::vector<char> buffer(1 << 20);
    Watch watch;
    bench::besideFloor(
        state,
        [&](int) {
            Refusal refusal;
            watch.start();
            ui::runWithProgress(QStringLiteral("正在备份数据，请稍候……"), nullptr, [&](const ui::ProgressReport &report) {
                refusal = BackupDatabase(korvtDMForm->mainADOC, to, report);
            });
            watch.stop();
            if (refusal) state.SkipWithError(qPrintable(refusal.text));
        },
        [&](int) {
            FILE *in = std::fopen(from.constData(), "rb");
            FILE *out = std::fopen(floorTo.constData(), "wb");
            size_t n;
            while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) std::fwrite(buffer.data(), 1, n, out);
            std::fflush(out);
            ::fsync(fileno(out));
            std::fclose(out);
            std::fclose(in);
        },
        settle);
    state.counters["frozen_ms"] = double(watch.longest);
    state.counters["bar_steps"] = double(watch.steps.size());
    sizeCounter(state, korvtDMForm->mainADOC.path());
}

void BM_MaintenanceCompaction(benchmark::State &state) {
    bench::desk();
    // A keyed copy of the same file for the floor, made once (untimed).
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
    Watch watch;
    double programPeak = 0, floorPeak = 0;
    const auto peak = [](double &seen) { seen = std::max(seen, double(bench::statusKb("VmHWM:")) / 1024); };
    bench::besideFloor(
        state,
        [&](int) {
            Refusal refusal;
            resetPeak();
            watch.start();
            ysgcForm->wait(QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"), [&] {
                refusal = CompactDatabaseFile(korvtDMForm->mainADOC);
                return !refusal;
            });
            watch.stop();
            peak(programPeak);
            if (refusal) state.SkipWithError(qPrintable(refusal.text));
        },
        [&](int) {
            resetPeak();
            if (sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
            peak(floorPeak);
        },
        settle);
    sqlite3_close(db);
    state.counters["frozen_ms"] = double(watch.longest);
    state.counters["peakMB"] = programPeak;
    state.counters["floor_peakMB"] = floorPeak;
    sizeCounter(state, korvtDMForm->mainADOC.path());
}
}  // namespace

BENCHMARK(BM_MaintenanceBackup)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_MaintenanceCompaction)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2)->Repetitions(2)->ReportAggregatesOnly(true);

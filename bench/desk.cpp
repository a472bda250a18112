/*
 * Starts the whole program once on a private copy of the generated club, keeps it for the run, and
 * reads the process's memory figures. The program folder and the fixed clock are set before the
 * database opens, and the windows and the operator come after it.
 */
#include "bench/desk.h"

#include "access/login.h"
#include "app/startup.h"
#include "bench/generate.h"
#include "data/clock.h"
#include "data/config.h"
#include "data/korvtdm.h"

#include <QDir>
#include <QFile>

#include <malloc.h>

namespace yoga::bench {

Desk::Desk() {
    const QString source = qEnvironmentVariable("YOGA_BENCH_DB", QStringLiteral("/tmp/yoga-bench.qzd"));
    makeDatabase(source, kMembers, kVisits);
    QDir(folder.path()).mkpath(QStringLiteral("data"));
    Config::setProgramFolder(folder.path());
    QFile::copy(source, Config::databasePath());
    Clock::set(QDateTime(QDate(2026, 12, 21), QTime(10, 30)));
    const QString err = openDatabase();
    if (!err.isEmpty()) qFatal("%s", qPrintable(err));
    createWindows();
    setOperatorName(QStringLiteral("超级用户"));
}

sqlite3 *Desk::handle() { return korvtDMForm->mainADOC.handle(); }

Desk &desk() {
    static Desk d;
    return d;
}

qint64 heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    // Blocks that malloc maps on their own are counted apart from its arenas, so both figures are
    // added.
    return qint64(m.uordblks + m.hblkhd);
}

qint64 statusKb(const char *key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

}  // namespace yoga::bench

#include "maintenance/journal.h"

#include "data/clock.h"
#include "data/db.h"
#include "maintenance/files.h"
#include "maintenance/maintenance.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace yoga {

QString keptFileBeforeRollback(const QString &path) { return path + QStringLiteral(".before-rollback"); }
QString keptJournalBeforeRollback(const QString &path) {
    return Db::journalPath(path) + QStringLiteral(".before-rollback");
}

QString foreignJournalText(const QString &path, const QString &keptJournal) {
    return QStringLiteral("数据库文件和它旁边的日志文件不是一起的，日志文件没有用在这个数据库上。数据库文件保持原样：") +
           path + QStringLiteral("；日志文件另外保存为：") + keptJournal +
           QStringLiteral("。请检查这两个文件后再启动本系统。");
}

namespace {
QString opened(Db &db, const QString &path, const QString &key) {
    try {
        db.open(path, key);
    } catch (const DbError &e) {
        return e.text;
    }
    return {};
}

// A name no other kept journal has, with the day and time it was kept.
QString datedJournalName(const QString &path) {
    const QString base = Db::journalPath(path) + QStringLiteral(".") +
                         Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n) name = base + QStringLiteral("-%1").arg(n);
    return name;
}

// The file is as it was: the journal leaves its place beside it for a name
// of its own, which the engine never reads.
QString keepForeignJournal(const QString &path) {
    const QString kept = keptJournalBeforeRollback(path), journal = Db::journalPath(path);
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo::exists(journal) && !QFile::remove(journal))
        return QStringLiteral("无法移走数据库文件旁边的日志文件：") + journal;
    const QString target = datedJournalName(path);
    if (std::rename(QFile::encodeName(kept).constData(), QFile::encodeName(target).constData()) != 0)
        return foreignJournalText(path, kept);
    syncFolder(folder);
    return foreignJournalText(path, target);
}

bool sameBytes(const QString &a, const QString &b) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
    while (!fa.atEnd())
        if (fa.read(1 << 20) != fb.read(1 << 20)) return false;
    return true;
}
}  // namespace

QString openCheckingJournal(Db &db, const QString &path, const QString &key) {
    const QString journal = Db::journalPath(path);
    const QString file = keptFileBeforeRollback(path), kept = keptJournalBeforeRollback(path);
    const bool hasJournal = QFileInfo::exists(journal), pending = QFileInfo::exists(kept);
    if (!hasJournal && !pending) {
        if (QFileInfo::exists(file)) QFile::remove(file);  // left by a check that had passed
        return opened(db, path, key);
    }
    // The kept journal without the kept file: an earlier start was cut off
    // while it put the file back.
    if (pending && !QFileInfo::exists(file)) return keepForeignJournal(path);

    if (const QString problem = Db::fileProblem(path); !problem.isEmpty()) return problem;

    bool keptNow = false;
    if (hasJournal && !(pending && sameBytes(journal, kept))) {
        // Copies kept for another journal than this one belong to nothing now.
        if (pending && !QFile::remove(kept)) return QStringLiteral("无法删除以前保存的日志文件副本：") + kept;
        QFile::remove(file);
        // A journal the engine ignores changes nothing: the file opens as it
        // is and the engine removes it.
        if (!Db::hotJournal(path)) {
            const QString error = opened(db, path, key);
            if (!error.isEmpty()) return error;
            try {
                db.settleJournal();
            } catch (const DbError &) {
            }
            return {};
        }
        // The file and the journal as they are, on disk, before the engine
        // writes the journal's pages into the file.
        QString failure = copyFileDurably(path, file);
        if (failure.isEmpty()) failure = copyFileDurably(journal, kept);
        if (!failure.isEmpty()) {
            QFile::remove(kept);
            QFile::remove(file);
            return QStringLiteral("数据库文件旁边有上次没有完成的修改（日志文件），但无法先把两个文件复制一份，"
                                  "数据库没有改变：") + failure;
        }
        keptNow = true;
    }

    // A key that does not fit is the installation's fault, not the journal's:
    // nothing is rolled back then. Copies made just now go; those of a start
    // cut off stay, for the next start with the right key.
    if (const QString problem = Db::keyProblem(file, key); !problem.isEmpty()) {
        if (keptNow) {
            QFile::remove(kept);
            QFile::remove(file);
        }
        return problem;
    }
    // The engine rolls the journal back as the file opens.
    bool sound = false;
    try {
        db.open(path, key);
        sound = passesIntegrityCheck(db);
    } catch (const DbError &e) {
        // Not rolled back (the journal is still there) or not read: the copies
        // stay, and the next start goes on from them.
        if (e.cause == DbError::Cause::Locked || QFileInfo::exists(journal)) return e.text;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (sound) {
        // The kept journal first: without it the kept file is only left over.
        // It may not outlive a good start, or a later one would take the
        // copies for its own.
        if (!QFile::remove(kept)) {
            db.close();
            return QStringLiteral("无法删除回滚之前保存的日志文件副本，请删除后再启动本系统：") + kept;
        }
        QFile::remove(file);
        syncFolder(folder);
        return {};
    }
    db.close();
    if (std::rename(QFile::encodeName(file).constData(), QFile::encodeName(path).constData()) != 0)
        return QStringLiteral("数据库文件和它旁边的日志文件不是一起的，但无法把数据库文件换回原样：") + file +
               QStringLiteral("：") + systemReason(errno);
    syncFolder(folder);
    return keepForeignJournal(path);
}

}  // namespace yoga

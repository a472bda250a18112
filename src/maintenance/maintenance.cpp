#include "maintenance/maintenance.h"

#include "data/config.h"
#include "data/db.h"
#include "data/korvtdm.h"
#include "frontdesk/memberpanel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace yoga {

// Only names the folder and does not create it; copyFileDurably refuses a folder that does not
// exist.
QString defaultBackupFolder() { return QDir(Config::programFolder()).filePath(QStringLiteral("backup")); }

QString backupTarget(const QString &folderText) { return folderText + QStringLiteral("/") + kBackupFileName; }

namespace {
// The proposed folder, confirmed as it stands, is made on the first backup;
// any other folder must be there already.
QString makeDefaultFolder(const QString &folderText) {
    const QString folder = defaultBackupFolder();
    if (QDir::cleanPath(folderText) != QDir::cleanPath(folder) || QFileInfo::exists(folder)) return {};
    const auto cannot = [&folder](int error) {
        return QStringLiteral("无法建立文件夹") + folder + QStringLiteral("：") + systemReason(error);
    };
    // A program folder marked read-only is refused also for a user the system would let write it.
    struct stat ps {};
    if (::stat(QFile::encodeName(Config::programFolder()).constData(), &ps) == 0 &&
        !(ps.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        return cannot(EACCES);
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || errno == EEXIST) return {};
    return cannot(errno);
}
}  // namespace

Refusal BackupDatabase(Db &db, const QString &folderText, const CopyProgress &progress) {
    if (const QString failure = makeDefaultFolder(folderText); !failure.isEmpty())
        return Refusal::error(QStringLiteral("数据备份失败：") + failure);
    Transaction t(db);
    db.query(QStringLiteral("select count(*) from sqlite_master"));  // the read lock, held until the end
    const QString failure = copyFileDurably(db.path(), backupTarget(folderText), progress);
    t.commit();
    if (!failure.isEmpty()) return Refusal::error(QStringLiteral("数据备份失败：") + failure);
    return {};
}

bool passesIntegrityCheck(Db &db) {
    const Rows check = db.query(QStringLiteral("PRAGMA integrity_check"));
    return check.size() == 1 && check.first().at(0).toString() == QStringLiteral("ok");
}

bool isProgramDataFile(const QString &path, const QString &key) {
    try {
        Db probe;
        probe.expectTables(programTables());  // a file without one of them does not open
        probe.open(path, key);
        return passesIntegrityCheck(probe);
    } catch (const DbError &) {
        return false;
    }
}

namespace {
void removeWithJournal(const QString &path) {
    QFile::remove(path);
    QFile::remove(Db::journalPath(path));
}

// Its text promises unchanged data, so it fits only the paths on which the database's name still
// holds the old file.
Refusal restoreFailed(const QString &why) {
    return Refusal::error(QStringLiteral("数据恢复失败，原来的数据没有改变：") + why);
}
}  // namespace

RestoreCopy copyForRestore(const QString &fileText, const QString &databasePath, const QString &key,
                           const CopyProgress &progress) {
    const QString file = fileText.trimmed();
    if (file.isEmpty()) return {{}, Refusal::error(QStringLiteral("恢复文件名称不能为空！"), QStringLiteral("Edit1"))};
    if (!QFileInfo(file).isFile()) return {{}, Refusal::error(kNotProgramDataFile)};
    // What is checked is the copy that will take the database's place.
    const QString copy = databasePath + QStringLiteral(".restore");
    removeWithJournal(copy);
    // The chosen file is read through the engine: under its read lock, so
    // that no writer changes it while it is copied; and where the engine
    // finds a journal beside it that it would roll back, the file and the
    // journal are copied together and rolled back here, never beside the
    // operator's file.
    QString failure;
    try {
        Db source;
        source.openReadOnly(file, key);
        Transaction t(source);
        source.query(QStringLiteral("select count(*) from sqlite_master"));  // the read lock, held to the end
        failure = copyFileDurably(file, copy, progress);
        t.commit();
    } catch (const DbError &e) {
        if (e.cause == DbError::Cause::Locked)
            return {{}, restoreFailed(QStringLiteral("恢复文件正被其他程序使用（已锁定），请稍后再试"))};
        if (e.cause != DbError::Cause::HotJournal) return {{}, Refusal::error(kNotProgramDataFile)};
        failure = copyFileDurably(file, copy, progress);
        if (failure.isEmpty()) failure = copyFileDurably(Db::journalPath(file), Db::journalPath(copy));
    }
    if (!failure.isEmpty()) {
        removeWithJournal(copy);
        return {{}, restoreFailed(failure)};
    }
    if (!isProgramDataFile(copy, key) || QFileInfo::exists(Db::journalPath(copy))) {
        removeWithJournal(copy);
        return {{}, Refusal::error(kNotProgramDataFile)};
    }
    return {copy, {}};
}

Refusal replaceDatabaseFile(Db &db, const QString &replacement, const QString &key) {
    const QString target = db.path();
    const QString folder = QFileInfo(target).absolutePath();
    const QByteArray targetName = QFile::encodeName(target);
    // The old file keeps a second name until the new one has opened: the
    // database's own name always holds one whole file.
    const QString aside = target + QStringLiteral(".old");
    const QByteArray asideName = QFile::encodeName(aside);
    const auto reopenOld = [&] {
        try {
            db.open(target, key);
        } catch (const DbError &) {
        }
    };
    // A journal the engine would roll back is rolled back into the old file,
    // one it ignores (a write cut off before its journal reached the disk)
    // removed; only another program's unfinished write keeps one.
    try {
        db.settleJournal();
    } catch (const DbError &) {
    }
    db.close();
    if (QFileInfo::exists(Db::journalPath(target))) {
        // An unfinished write of the old file: its journal must not meet the new one.
        reopenOld();
        QFile::remove(replacement);
        return restoreFailed(QStringLiteral("数据库还有没有完成的修改"));
    }
    ::unlink(asideName.constData());
    if (::link(targetName.constData(), asideName.constData()) != 0) {
        // A file system without links: a copy of the old file instead.
        if (const QString failure = copyFileDurably(target, aside); !failure.isEmpty()) {
            reopenOld();
            QFile::remove(replacement);
            return restoreFailed(failure);
        }
    }
    if (::rename(QFile::encodeName(replacement).constData(), targetName.constData()) != 0) {
        const int e = errno;
        ::unlink(asideName.constData());
        reopenOld();
        QFile::remove(replacement);
        return restoreFailed(systemReason(e));
    }
    syncFolder(folder);
    try {
        db.open(target, key);
    } catch (const DbError &e) {
        ::rename(asideName.constData(), targetName.constData());
        syncFolder(folder);
        reopenOld();
        return Refusal::error(QStringLiteral("数据恢复失败，已经换回原来的数据库：") + e.text);
    }
    ::unlink(asideName.constData());
    return {};
}

Refusal RestoreDatabase(Db &db, const QString &fileText, const QString &key, const CopyProgress &progress) {
    const RestoreCopy copy = copyForRestore(fileText, db.path(), key, progress);
    if (copy.refusal) return copy.refusal;
    return replaceDatabaseFile(db, copy.path, key);
}

Refusal CompactDatabaseFile(Db &db) {
    // SQLite refuses VACUUM while other statements are still active on the connection, so they are
    // finished first.
    db.finishStatements();
    try {
        db.execScript(QStringLiteral("VACUUM"));
    } catch (const DbError &) {
        return Refusal::warning(kCompactionFailed);
    }
    return {};
}

// Rows are deleted but no table is dropped, so the tables themselves remain. SQLite normally keeps
// the freed pages in the file until a VACUUM.
const QStringList kCleanupStatements = {
    QStringLiteral("Delete From [兑换商品]"), QStringLiteral("Delete From [费用支出]"),
    QStringLiteral("Delete From [购买私教]"), QStringLiteral("Delete From [会员登记]"),
    QStringLiteral("Delete From [会员请假]"), QStringLiteral("Delete From [会员消费]"),
    QStringLiteral("Delete From [金额记录]"), QStringLiteral("Delete From [商品进退单]"),
    QStringLiteral("Delete From [事件提醒]"), QStringLiteral("Delete From [私教消费]"),
    QStringLiteral("Delete From [衣柜出租]"),
};

// All deletions and ClearMemberLists share one transaction: an error in any of them skips the
// commit, so no table is emptied on its own.
Refusal CleanupData(Db &db) {
    try {
        Transaction t(db);
        for (const QString &statement : kCleanupStatements) db.exec(statement);
        ClearMemberLists(db);
        t.commit();
    } catch (const DbError &e) {
        return Refusal::error(QStringLiteral("数据清理失败，数据没有改变：") + e.text);
    }
    return {};
}

}  // namespace yoga

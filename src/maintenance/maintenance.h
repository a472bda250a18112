#pragma once
// Backup, restore, compaction and cleanup of the database file.

#include "data/refusal.h"
#include "maintenance/files.h"

#include <QStringList>

namespace yoga {
class Db;

inline const QString kBackupFileName = QStringLiteral("yoga.qzb");
// The program folder + "backup": where both dialogs start. The backup makes
// it (one level) when it is confirmed as proposed and is not there yet.
QString defaultBackupFolder();
// The folder as typed + "/yoga.qzb".
QString backupTarget(const QString &folderText);

// A byte copy of the open database as yoga.qzb in the folder, taken under a
// read lock so that no write lands in the middle of it. An older backup is
// replaced only by a complete copy. The refusal says why it failed.
Refusal BackupDatabase(Db &db, const QString &folderText, const CopyProgress &progress = {});

// The engine's whole check of the open file: every page, and every index
// against its table (quick_check compares no index with its table).
bool passesIntegrityCheck(Db &db);

inline const QString kNotProgramDataFile = QStringLiteral("恢复文件不是本系统的数据文件！");
// The file opens with the key, passes integrity_check and holds the
// program's tables. It is opened through the engine, so that a hot journal
// beside it is rolled back into it first: for a private copy only.
bool isProgramDataFile(const QString &path, const QString &key);

// The first half of a restore, which leaves the database alone: the file
// named (trimmed) is read through the engine and copied beside the database
// file at databasePath, synced and checked with integrity_check. A journal
// beside it that the engine would roll back is copied with it and rolled
// back in the copy; nothing is written beside the chosen file. Returns the
// checked copy's path, or the refusal (nothing left behind then).
struct RestoreCopy {
    QString path;
    Refusal refusal;
};
RestoreCopy copyForRestore(const QString &fileText, const QString &databasePath, const QString &key,
                           const CopyProgress &progress = {});
// The second half: the journal beside the database settled by the engine,
// the connection closed, the copy put in the database's place by one rename
// and the connection opened on it. Another program's unfinished write
// refuses it; when the opening fails the old file is put back and opened
// again, and the refusal says so.
Refusal replaceDatabaseFile(Db &db, const QString &replacement, const QString &key);
// Both halves.
Refusal RestoreDatabase(Db &db, const QString &fileText, const QString &key, const CopyProgress &progress = {});

inline const QString kCompactionFailed =
    QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。");
// VACUUM on the open database once every statement has ended: the file is
// rewritten in one atomic step with the same key and id counters; a failure
// leaves it as it was.
Refusal CompactDatabaseFile(Db &db);

// The eleven journals emptied by the cleanup, in their order.
extern const QStringList kCleanupStatements;
// The journals and the shown member's two work tables emptied in one
// transaction: all of them or, when a statement fails, none.
Refusal CleanupData(Db &db);

}  // namespace yoga

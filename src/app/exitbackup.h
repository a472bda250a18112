#pragma once
// The dated copy of the database written at every exit.

#include <QDate>
#include <QString>

#include "maintenance/files.h"

namespace yoga {

// "yoga" + yymmdd + ".qzb"
QString exitBackupName(const QDate &today);

// Copies the closed database file into the folder (made when missing, one
// level) through a temporary file that is synced to disk before it takes the
// day's name; only then, and with the folder synced, are the "*.qzb" files
// created more than 30 days before today deleted. False when no complete
// copy was made: nothing is pruned then. progress gets the bytes copied.
using BackupProgress = CopyProgress;
bool writeExitBackup(const QString &databaseFile, const QString &folder, const QDate &today,
                     const BackupProgress &progress = {});

// Closes the connection and writes the exit backup into the configured
// folder on a worker thread, a progress window showing meanwhile; a backup
// that fails is told once, naming the folder.
void AutoBackupOnExit();

// "…请检查备份文件夹：" + folder
QString exitBackupFailedText(const QString &folder);

}  // namespace yoga

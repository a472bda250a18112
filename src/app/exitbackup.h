#pragma once
// The dated copy of the database written at every exit.

#include <QDate>
#include <QString>

namespace yoga {

// "yoga" + yymmdd + ".qzb"
QString exitBackupName(const QDate &today);

// Copies the closed database file into the folder (made when missing, one
// level) through a temporary file, then, only after that copy succeeded,
// deletes the "*.qzb" files created more than 30 days before today. Silent.
void writeExitBackup(const QString &databaseFile, const QString &folder, const QDate &today);

// Closes the connection and writes the exit backup into the configured folder.
void AutoBackupOnExit();

}  // namespace yoga

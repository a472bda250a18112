/*
 * Copies the database to a dated file in the backup folder as the program exits, then deletes old
 * copies. AutoBackupOnExit closes the connection first, runs writeExitBackup behind a progress
 * window and warns when it reports failure, but does not stop the exit.
 */
#include "app/exitbackup.h"

#include "data/clock.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "maintenance/files.h"
#include "ui/background.h"
#include "ui/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace yoga {

// The name holds the day and no time, so a second exit on the same day aims at the same file.
QString exitBackupName(const QDate &today) {
    return QStringLiteral("yoga") + today.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".qzb");
}

QString exitBackupFailedText(const QString &folder) {
    return QStringLiteral("退出时的数据库自动备份没有完成，请检查备份文件夹：") + folder;
}

namespace {
// Some file systems record no creation time; the last modification then stands in for it. The date
// is taken in UTC.
QDate createdDate(const QFileInfo &fi) {
    QDateTime t = fi.birthTime();
    if (!t.isValid()) t = fi.lastModified();
    return t.toUTC().date();
}
}  // namespace

bool writeExitBackup(const QString &databaseFile, const QString &folder, const QDate &today,
                     const BackupProgress &progress) {
    QDir dir(folder);
    if (!dir.exists()) {
        QDir parent = QFileInfo(QDir::cleanPath(folder)).dir();
        // cleanPath drops a trailing slash, without which fileName would be empty:
        // "D:/data/backup/" yields "backup" inside "D:/data". A missing parent is a failure, not
        // something to create.
        if (!parent.exists() || !parent.mkdir(QFileInfo(QDir::cleanPath(folder)).fileName())) return false;
    }
    if (!QFileInfo(databaseFile).isFile()) return false;
    const QString target = dir.filePath(exitBackupName(today));
    // Old copies go only once the new one is on disk under its name.
    if (!copyFileDurably(databaseFile, target, progress).isEmpty()) return false;
    const QDate limit = today.addDays(-30);
    const QFileInfoList entries = dir.entryInfoList({QStringLiteral("*.qzb")},
                                                    QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : entries) {
        if (!fi.isFile() || fi.absoluteFilePath() == QFileInfo(target).absoluteFilePath()) continue;
        const QDate created = createdDate(fi);
        // A copy exactly 30 days old is kept and one of 31 days goes. A file without a valid date
        // stays, and a failed removal does not change the result.
        if (created.isValid() && limit > created) QFile::remove(fi.absoluteFilePath());
    }
    return true;
}

void AutoBackupOnExit() {
    // The path is taken while the connection is open, before close; without an open connection the
    // configured path serves.
    const QString file = korvtDMForm->mainADOC.isOpen() ? korvtDMForm->mainADOC.path() : Config::databasePath();
    korvtDMForm->mainADOC.close();
    const QString folder = Config::exitBackupFolder();
    const QDate today = Clock::today();

    // The copy runs beside the event loop, so that what is on screen keeps
    // painting; a progress window tells a long copy.
    bool ok = false;
    // The job uses local variables by reference and ok is read right after, so runWithProgress
    // must not return before the job has ended.
    ui::runWithProgress(QStringLiteral("正在备份数据库，请稍候……"), nullptr,
                        [&](const ui::ProgressReport &report) { ok = writeExitBackup(file, folder, today, report); });
    if (!ok) ui::warning(exitBackupFailedText(folder));
}

}  // namespace yoga

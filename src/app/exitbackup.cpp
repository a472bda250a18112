#include "app/exitbackup.h"

#include "data/clock.h"
#include "data/config.h"
#include "data/korvtdm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace yoga {

QString exitBackupName(const QDate &today) {
    return QStringLiteral("yoga") + today.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".qzb");
}

namespace {
// Copy beside the target, then rename over it: the day's earlier backup is
// replaced only by a complete one.
bool copyThroughTemporary(const QString &from, const QString &to) {
    const QString tmp = to + QStringLiteral(".tmp");
    QFile::remove(tmp);
    if (!QFile::copy(from, tmp)) return false;
    {
        QFile f(tmp);
        if (!f.open(QIODevice::ReadWrite) || f.size() != QFileInfo(from).size()) {
            QFile::remove(tmp);
            return false;
        }
        f.flush();
    }
    if (QFileInfo::exists(to) && !QFile::remove(to)) {
        QFile::remove(tmp);
        return false;
    }
    if (!QFile::rename(tmp, to)) {
        QFile::remove(tmp);
        return false;
    }
    return true;
}

QDate createdDate(const QFileInfo &fi) {
    QDateTime t = fi.birthTime();
    if (!t.isValid()) t = fi.lastModified();
    return t.toUTC().date();
}
}  // namespace

void writeExitBackup(const QString &databaseFile, const QString &folder, const QDate &today) {
    QDir dir(folder);
    if (!dir.exists()) {
        QDir parent = QFileInfo(QDir::cleanPath(folder)).dir();
        if (!parent.exists() || !parent.mkdir(QFileInfo(QDir::cleanPath(folder)).fileName())) return;
    }
    if (!QFileInfo(databaseFile).isFile()) return;
    const QString target = dir.filePath(exitBackupName(today));
    if (!copyThroughTemporary(databaseFile, target)) return;
    const QDate limit = today.addDays(-30);
    const QFileInfoList entries = dir.entryInfoList({QStringLiteral("*.qzb")},
                                                    QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : entries) {
        if (!fi.isFile() || fi.absoluteFilePath() == QFileInfo(target).absoluteFilePath()) continue;
        const QDate created = createdDate(fi);
        if (created.isValid() && limit > created) QFile::remove(fi.absoluteFilePath());
    }
}

void AutoBackupOnExit() {
    const QString file = korvtDMForm->mainADOC.isOpen() ? korvtDMForm->mainADOC.path() : Config::databasePath();
    korvtDMForm->mainADOC.close();
    writeExitBackup(file, Config::exitBackupFolder(), Clock::today());
}

}  // namespace yoga

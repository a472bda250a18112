#include "data/config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace yoga::Config {
namespace {
QString chosenFolder;
// The program's executable; tools and tests read the same INI file.
const QString kExecutable = QStringLiteral("yoga-desk");
}  // namespace

QString programFolder() {
    if (!chosenFolder.isEmpty()) return chosenFolder;
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder) { chosenFolder = QDir::cleanPath(folder); }

QString iniPath() { return QDir(programFolder()).filePath(kExecutable + QStringLiteral(".INI")); }

QString databasePath() { return QDir(programFolder()).filePath(QStringLiteral("data/yoga.qzd")); }

QString readIni(const QString &key, const QString &defaultValue) {
    QSettings ini(iniPath(), QSettings::IniFormat);
    return ini.value(QStringLiteral("pelmix/") + key, defaultValue).toString();
}

void writeIni(const QString &key, const QString &value) {
    // The file holds the database password: readable by its owner only. Made
    // so before the first write; rewriting it keeps its permissions.
    const QString path = iniPath();
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QFileInfo::exists(path)) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) f.setPermissions(ownerOnly);
    }
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("pelmix/") + key, value);
    ini.sync();
    QFile::setPermissions(path, ownerOnly);
}

QString databasePassword() { return readIni(QStringLiteral("DatabasePassword"), QStringLiteral("pq53zs41mebv")); }

QString initialSuperUserPassword() { return readIni(QStringLiteral("InitialPassword"), QStringLiteral("0472")); }

QString exitBackupFolder() {
#ifdef Q_OS_WIN
    const QString def = QStringLiteral("D:\\vmbak");
#else
    const QString def = QDir::homePath() + QStringLiteral("/vmbak");
#endif
    return readIni(QStringLiteral("BackupFolder"), def);
}

}  // namespace yoga::Config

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

namespace {
// The keys that are not secrets, in the order the INI file lists them.
QList<std::pair<QString, QString>> iniDefaults() {
#ifdef Q_OS_WIN
    const QString backup = QStringLiteral("D:\\vmbak");
#else
    const QString backup = QDir::homePath() + QStringLiteral("/vmbak");
#endif
    return {{QStringLiteral("Input"), QString()},
            {QStringLiteral("sign"), QStringLiteral("Velmora软件")},
            {QStringLiteral("url"), QString()},  // empty: the address on SmsHost
            {QStringLiteral("SmsHost"), QStringLiteral("smsgateway.invalid")},
            {QStringLiteral("SmsWait"), QStringLiteral("5")},
            {QStringLiteral("BackupFolder"), backup}};
}
}  // namespace

QString iniDefault(const QString &key) {
    for (const auto &[k, value] : iniDefaults())
        if (k == key) return value;
    return {};
}

void writeIniDefaults() {
    QStringList present;
    {
        QSettings ini(iniPath(), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("pelmix"));
        present = ini.childKeys();
    }
    // through writeIni, which keeps the file its owner's only
    for (const auto &[key, value] : iniDefaults())
        if (!present.contains(key)) writeIni(key, value);
}

QString databasePassword() { return readIni(QStringLiteral("DatabasePassword"), QStringLiteral("pq53zs41mebv")); }

QString initialSuperUserPassword() { return readIni(QStringLiteral("InitialPassword"), QStringLiteral("0472")); }

QString exitBackupFolder() { return readIni(QStringLiteral("BackupFolder"), iniDefault(QStringLiteral("BackupFolder"))); }

}  // namespace yoga::Config

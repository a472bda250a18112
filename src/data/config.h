#pragma once
// Where the program keeps its files, and the INI file beside it.

#include <QString>
#include <QVariant>

namespace yoga::Config {

// The folder of the executable, or the one a test chose.
QString programFolder();
void setProgramFolder(const QString &folder);

// The executable's path with its extension replaced by ".INI".
QString iniPath();
QString databasePath();  // program folder + "data/yoga.qzd"

// Section "pelmix" of the INI file; a missing file or key gives the default.
QString readIni(const QString &key, const QString &defaultValue = QString());
void writeIni(const QString &key, const QString &value);

// The default of a key the program reads ("Input", "sign", "url", "SmsHost",
// "SmsWait", "BackupFolder"); empty for any other.
QString iniDefault(const QString &key);
// Writes each of those keys that the INI file lacks with its default, so that
// an administrator finds them all there; the passwords are never written.
void writeIniDefaults();

// The installation settings, with their defaults.
QString databasePassword();
QString initialSuperUserPassword();
QString exitBackupFolder();

}  // namespace yoga::Config

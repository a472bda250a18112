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

// The installation settings, with their defaults.
QString databasePassword();
QString initialSuperUserPassword();
QString exitBackupFolder();

}  // namespace yoga::Config

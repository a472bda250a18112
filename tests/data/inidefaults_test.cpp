// The INI file a first run leaves behind.
#include "data/config.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace yoga;

TEST(IniDefaults, AFirstRunWritesEveryKeyButThePasswordsAndKeepsWhatIsSet) {
    QTemporaryDir folder;
    // The INI path follows the program folder, so an empty temporary folder gives the state of a
    // first run.
    Config::setProgramFolder(folder.path());
    ASSERT_FALSE(QFile::exists(Config::iniPath()));
    Config::writeIniDefaults();
    {
        // Reading with a separate QSettings shows what is in the file itself, not what Config
        // would answer.
        QSettings ini(Config::iniPath(), QSettings::IniFormat);
        const struct {
            const char *key;
            QString value;
        } keys[] = {{"Input", QString()},
                    {"sign", QStringLiteral("Velmora软件")},
                    {"url", QString()},
                    {"SmsHost", QStringLiteral("smsgateway.invalid")},
                    {"SmsWait", QStringLiteral("5")},
                    {"BackupFolder", QDir::homePath() + QStringLiteral("/vmbak")}};
        for (const auto &k : keys) {
            const QString key = QStringLiteral("pelmix/") + QLatin1String(k.key);
            EXPECT_TRUE(ini.contains(key)) << k.key;
            EXPECT_EQ(ini.value(key).toString(), k.value) << k.key;
            // The value written and the default Config reports must stay equal.
            EXPECT_EQ(Config::iniDefault(QLatin1String(k.key)), k.value) << k.key;
        }
        // secrets stay out of the file
        EXPECT_FALSE(ini.contains(QStringLiteral("pelmix/DatabasePassword")));
        EXPECT_FALSE(ini.contains(QStringLiteral("pelmix/InitialPassword")));
    }
    // With no password in the file, Config falls back on its built-in one.
    EXPECT_EQ(Config::databasePassword(), QStringLiteral("pq53zs41mebv"));
    // Masking leaves just the two read bits for group and others, and both must be off.
    EXPECT_EQ(QFile::permissions(Config::iniPath()) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    // A later run adds what is missing and changes nothing that is there.
    Config::writeIni(QStringLiteral("sign"), QStringLiteral("瑜伽馆"));
    Config::writeIni(QStringLiteral("DatabasePassword"), QStringLiteral("k"));
    // The temporary QSettings writes the removal when it is destroyed at the end of this
    // statement, before the defaults are written again.
    QSettings(Config::iniPath(), QSettings::IniFormat).remove(QStringLiteral("pelmix/SmsWait"));
    Config::writeIniDefaults();
    EXPECT_EQ(Config::readIni(QStringLiteral("sign")), QStringLiteral("瑜伽馆"));
    EXPECT_EQ(Config::readIni(QStringLiteral("SmsWait")), QStringLiteral("5"));
    // A password set in the file wins over the built-in one.
    EXPECT_EQ(Config::databasePassword(), QStringLiteral("k"));
}

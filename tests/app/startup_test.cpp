#include "data/config.h"
#include "app/startup.h"
#include "data/korvtdm.h"
#include "support/fixtures.h"

#include <QCryptographicHash>
#include <QFile>

using namespace yoga;

namespace {
QByteArray digest(const QString &path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
}  // namespace

TEST(StartUp, AWrongPasswordOrMissingFileIsReportedAndLeavesTheFileAlone) {
    test::ProgramFolder folder;
    const QString db = Config::databasePath();
    const QByteArray before = digest(db);

    Config::writeIni(QStringLiteral("DatabasePassword"), QStringLiteral("not-the-key"));
    EXPECT_FALSE(openDatabase().isEmpty());
    EXPECT_FALSE(korvtDMForm->mainADOC.isOpen());
    EXPECT_EQ(digest(db), before);

    Config::writeIni(QStringLiteral("DatabasePassword"), QStringLiteral("pq53zs41mebv"));
    EXPECT_TRUE(openDatabase().isEmpty());
    korvtDMForm->mainADOC.close();
    EXPECT_EQ(digest(db), before);  // opening writes nothing

    QFile::remove(db);
    EXPECT_FALSE(openDatabase().isEmpty());
    EXPECT_FALSE(QFile::exists(db));  // never made by the program
}

TEST(StartUp, AMissingIniFileGivesTheDefaults) {
    test::ProgramFolder folder;
    QFile::remove(Config::iniPath());
    EXPECT_EQ(Config::readIni(QStringLiteral("Input")), QString());
    EXPECT_EQ(Config::databasePassword(), QStringLiteral("pq53zs41mebv"));
    EXPECT_EQ(Config::initialSuperUserPassword(), QStringLiteral("0472"));
    EXPECT_TRUE(openDatabase().isEmpty());
    korvtDMForm->mainADOC.close();
}

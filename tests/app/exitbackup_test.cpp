#include "app/exitbackup.h"
#include "app/mainwindow.h"
#include "access/login.h"
#include "data/korvtdm.h"
#include "support/windows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace yoga;

namespace {
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Files made now are "created today" (UTC); the backup runs as if on a later day.
QDate createdToday() { return QDateTime::currentDateTimeUtc().date(); }
}  // namespace

TEST(ExitBackup, NameIsTheDayAsYymmdd) {
    EXPECT_EQ(exitBackupName(QDate(2026, 1, 5)), QStringLiteral("yoga260105.qzb"));
}

TEST(ExitBackup, SecondExitOfTheDayReplacesTheDaysCopy) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("yoga.qzd"));
    const QString folder = dir.filePath(QStringLiteral("vmbak"));
    writeFile(db, "first");
    writeExitBackup(db, folder, createdToday());
    writeFile(db, "second state");
    writeExitBackup(db, folder, createdToday());
    const QStringList files = QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(files, QStringList{exitBackupName(createdToday())});
    EXPECT_EQ(readFile(QDir(folder).filePath(files.value(0))), QByteArray("second state"));
}

TEST(ExitBackup, PrunesOnlyQzbFilesOlderThanThirtyDays) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("yoga.qzd"));
    writeFile(db, "db");
    struct Case {
        int daysLater;
        bool kept;
    };
    for (const Case c : {Case{30, true}, Case{31, false}}) {
        const QString folder = dir.filePath(QStringLiteral("bak%1").arg(c.daysLater));
        QDir().mkpath(folder);
        writeFile(folder + QStringLiteral("/old.qzb"), "x");
        writeFile(folder + QStringLiteral("/.hidden.qzb"), "x");
        writeFile(folder + QStringLiteral("/notes.txt"), "x");
        QDir().mkpath(folder + QStringLiteral("/dir.qzb"));
        writeExitBackup(db, folder, createdToday().addDays(c.daysLater));
        EXPECT_EQ(QFile::exists(folder + QStringLiteral("/old.qzb")), c.kept) << c.daysLater;
        EXPECT_EQ(QFile::exists(folder + QStringLiteral("/.hidden.qzb")), c.kept) << c.daysLater;
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/notes.txt")));
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/dir.qzb")).isDir());
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(exitBackupName(createdToday().addDays(c.daysLater)))));
    }
}

TEST(ExitBackup, NothingIsPrunedWhenTheCopyFailsOrTheFolderCannotBeMade) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("vmbak"));
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("/old.qzb"), "x");
    writeExitBackup(dir.filePath(QStringLiteral("missing.qzd")), folder, createdToday().addDays(40));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/old.qzb")));

    writeFile(dir.filePath(QStringLiteral("db")), "db");
    writeExitBackup(dir.filePath(QStringLiteral("db")), dir.filePath(QStringLiteral("no/such/deep")), createdToday());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
}

class ExitCommands : public test::WindowTest {};

TEST_F(ExitCommands, CancelKeepsTheWindowAndConnectionOkBacksUpOnce) {
    mainForm->show();
    test::MessageBoxes boxes;
    boxes.answer(false);
    mainForm->close();
    EXPECT_TRUE(mainForm->isVisible());
    EXPECT_TRUE(korvtDMForm->mainADOC.isOpen());
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("您确定退出本系统吗？")});

    mainForm->N9->trigger();
    EXPECT_EQ(boxes.texts.size(), 2);
    EXPECT_FALSE(korvtDMForm->mainADOC.isOpen());
    EXPECT_FALSE(mainForm->isVisible());
    EXPECT_TRUE(QFile::exists(folder->file(QStringLiteral("vmbak/")) + exitBackupName(QDate(2026, 12, 21))));
    mainForm->close();  // the window going away does not ask again
    EXPECT_EQ(boxes.texts.size(), 2);
}

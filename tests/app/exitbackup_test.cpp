/*
 * Tests the copy of the database made when the program ends: its name, its replacement within a
 * day, the pruning of old copies and what is left after a failure. writeExitBackup gets the
 * database, the folder and the day, so the tests make real files now and pass a later day to make
 * them count as old. Pruning must come after a whole copy, and several tests fail the copy or kill
 * it to prove that order. The ExitCommands tests reach the same backup through the main window's
 * exit, after its question is answered.
 */
#include "app/exitbackup.h"
#include "app/mainwindow.h"
#include "access/login.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "support/windows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace yoga;

namespace {
// Replaces earlier content, and the file is closed when f goes out of scope, so the bytes are
// there for the next step. The helper returns void because ASSERT_TRUE needs that.
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
// A file that cannot be opened reads as empty, so comparing with known content also proves that
// the file exists.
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
    // The folder does not exist yet; the backup makes it, as only its last level is missing.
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
    // The limit from both sides: at 30 days the old files stay, at 31 they go. A folder of its own
    // per case keeps the first run's files out of the second.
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
        // The new copy is itself a file made now, so by its age it would be due at 31 days too. It
        // has to survive its own pruning.
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(exitBackupName(createdToday().addDays(c.daysLater)))));
    }
}

TEST(ExitBackup, NothingIsPrunedWhenTheCopyFailsOrTheFolderCannotBeMade) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("vmbak"));
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("/old.qzb"), "x");
    // Forty days on, old.qzb is due for pruning, but the source is missing, so the copy fails and
    // the old backup must stay.
    writeExitBackup(dir.filePath(QStringLiteral("missing.qzd")), folder, createdToday().addDays(40));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/old.qzb")));

    writeFile(dir.filePath(QStringLiteral("db")), "db");
    // Two levels above the target are missing as well. The folder is not made then, and no part of
    // the path is left behind.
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

    // The refusal was for the first question only; this second one is accepted and the program
    // ends.
    mainForm->N9->trigger();
    EXPECT_EQ(boxes.texts.size(), 2);
    EXPECT_FALSE(korvtDMForm->mainADOC.isOpen());
    EXPECT_FALSE(mainForm->isVisible());
    EXPECT_TRUE(QFile::exists(folder->file(QStringLiteral("vmbak/")) + exitBackupName(QDate(2026, 12, 21))));
    mainForm->close();  // the window going away does not ask again
    EXPECT_EQ(boxes.texts.size(), 2);
}

TEST_F(ExitCommands, ABackupThatFailsIsToldOnceNamingItsFolderAndTheProgramStillEnds) {
    // this-> is needed: inside its own initializer the name folder already means the local string,
    // not the fixture's member.
    const QString folder = this->folder->file(QStringLiteral("no/such/deep"));
    // Set before the exit is triggered, because the exit takes the backup folder from this
    // setting.
    Config::writeIni(QStringLiteral("BackupFolder"), folder);
    mainForm->show();
    LoginForm->show();  // the application's main window, hidden after a login
    LoginForm->hide();
    test::MessageBoxes boxes;
    mainForm->N9->trigger();
    // Two boxes in this order: the question, then the failure with its folder. The window and the
    // connection are closed all the same.
    EXPECT_EQ(boxes.texts, (QStringList{QStringLiteral("您确定退出本系统吗？"), exitBackupFailedText(folder)}));
    EXPECT_TRUE(boxes.texts.last().endsWith(folder));
    EXPECT_FALSE(mainForm->isVisible());
    EXPECT_FALSE(korvtDMForm->mainADOC.isOpen());
}

namespace {
// A folder for the day's backup with an older backup in it.
struct BackupFolder {
    // Stays first: db and folder are built from it in declaration order, and its destructor
    // removes what the test left.
    QTemporaryDir dir;
    QString db = dir.filePath(QStringLiteral("yoga.qzd"));
    QString folder = dir.filePath(QStringLiteral("vmbak"));
    QDate day = createdToday().addDays(40);  // what is in the folder now counts as old
    QString old() const { return folder + QStringLiteral("/old.qzb"); }
    QString target() const { return QDir(folder).filePath(exitBackupName(day)); }
    // Hidden files are listed too, so an unfinished copy under a dot name would be noticed.
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }
};
}  // namespace

TEST(ExitBackup, NoCopyNoPruningWhereTheFolderCannotTakeOne) {
    BackupFolder b;
    // Large enough that the copy cannot fit on the small disk used below.
    writeFile(b.db, QByteArray(256 * 1024, 'd'));
    struct Case {
        const char *what;
        QString folder;
    };
    writeFile(b.dir.filePath(QStringLiteral("a-file")), "x");
    const Case cases[] = {
        {"missing two levels deep", b.dir.filePath(QStringLiteral("no/such"))},
        {"its path a file", b.dir.filePath(QStringLiteral("a-file"))},
    };
    for (const Case &c : cases) EXPECT_FALSE(writeExitBackup(b.db, c.folder, b.day)) << c.what;
    EXPECT_FALSE(QFileInfo::exists(b.dir.filePath(QStringLiteral("no"))));
    EXPECT_EQ(readFile(b.dir.filePath(QStringLiteral("a-file"))), QByteArray("x"));

    // A folder on a disk that is read-only, and one on a disk too small for the copy.
    for (const bool readOnly : {true, false}) {
        // The first function puts the old backup in place, the second makes the backup and reports
        // as text. No value comes back where nothing can be mounted, and the test is skipped.
        const std::optional<QString> outcome = test::inOwnFileSystem(
            b.folder, readOnly ? 1024 : 64, readOnly, [&] { writeFile(b.old(), "old"); },
            [&] {
                const bool ok = writeExitBackup(b.db, b.folder, b.day);
                return QStringLiteral("%1 %2").arg(ok).arg(b.files().join(','));
            });
        if (!outcome) GTEST_SKIP() << "no file system of its own can be mounted here";
        // 0 is the false result, and old.qzb the only file: nothing pruned and no partial copy
        // left.
        EXPECT_EQ(*outcome, QStringLiteral("0 old.qzb")) << (readOnly ? "read-only" : "full");
    }
}

TEST(ExitBackup, TheCopyIsForItsOwnerOnly) {
    BackupFolder b;
    writeFile(b.db, "db");
    // The source is readable by group and others, so a copy that took over its permissions would
    // be 0644 and fail the check for 0600.
    QFile::setPermissions(b.db, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    ASSERT_TRUE(writeExitBackup(b.db, b.folder, b.day));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(b.target()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Killed at any moment of the copy, the folder keeps its older backups and
// the day's name holds a whole copy or the earlier one, never part of one.
TEST(ExitBackup, KilledDuringTheCopyLeavesTheOldBackupsAndNoPartOfACopy) {
    BackupFolder b;
    // 48 MiB make the copy slow enough for a kill to land in the middle of it.
    QByteArray content(48 * 1024 * 1024, Qt::Uninitialized);
    for (int i = 0; i < content.size(); ++i) content[i] = char(i * 7);
    writeFile(b.db, content);
    QDir().mkpath(b.folder);
    const QByteArray earlier = "the earlier copy of the day";
    // A fixed seed gives the same delays in each test run; where in the copy they fall still
    // depends on the machine.
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> delayUs(0, 150000);
    int completed = 0;
    for (int run = 0; run < 12; ++run) {
        // Both files are put back for each run, since a run that finished has pruned one and
        // replaced the other.
        writeFile(b.old(), "old");
        writeFile(b.target(), earlier);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // _exit ends the child at once, without destructors. A normal return would let the child's
        // copy of b delete the folder the parent is still using.
        if (child == 0) _exit(writeExitBackup(b.db, b.folder, b.day) ? 0 : 3);
        usleep(delayUs(random));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone before the folder is read. A child that had already
        // finished stays known until this call, so the kill above reaches no other process.
        waitpid(child, &status, 0);
        const QByteArray day = readFile(b.target());
        EXPECT_TRUE(day == earlier || day == content) << "run " << run << ": " << day.size() << " bytes";
        // The old backup is still there, so pruning had not reached it. Once it is gone, the day's
        // file must already be the whole new copy.
        if (QFile::exists(b.old())) continue;
        EXPECT_EQ(day, content) << "pruned before the copy was whole, run " << run;
        ++completed;
    }
    // Reported but not checked, because how many runs finish before the kill depends on the
    // machine's speed.
    RecordProperty("completed", completed);
}

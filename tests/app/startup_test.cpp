#include "access/login.h"
#include "access/session.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "maintenance/newdatabase.h"
#include "support/fixtures.h"
#include "support/windows.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

using namespace yoga;
using test::digest;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// The program's folder for a start-up test: its database and nothing open.
struct StartFolder {
    // Declared before db because members are built in this order: the path is read from Config
    // once the program folder exists. The folder is also destroyed after the destructor body
    // below, which still needs it.
    test::ProgramFolder folder;
    QString db = Config::databasePath();
    StartFolder() {
        // The data module is a global shared between tests, so it is made only if absent. Its
        // connection is closed so that the start-up under test has to open the database itself.
        if (!korvtDMForm) korvtDMForm = new TkorvtDMForm;
        korvtDMForm->mainADOC.close();
    }
    // The program is stopped first, then the data folder gets its write permission back. The
    // read-only folder case takes that away, and without it the files inside could not be removed
    // when folder is destroyed.
    ~StartFolder() {
        stopProgram();
        QFile::setPermissions(folder.file(QStringLiteral("data")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                       QFileDevice::ExeOwner);
    }
    // Runs SQL on the database through a connection of its own.
    void alter(const QString &script) {
        Db d;
        d.open(db, Config::databasePassword());
        d.execScript(script);
    }
};
}  // namespace

TEST(StartUp, AWrongPasswordOrMissingFileIsReportedAndLeavesTheFileAlone) {
    test::ProgramFolder folder;
    const QString db = Config::databasePath();
    const QByteArray before = digest(db);

    Config::writeIni(QStringLiteral("DatabasePassword"), QStringLiteral("not-the-key"));
    // A non-empty result is the failure text. The connection must also be closed again, so that
    // the later attempt with the right password starts afresh.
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

// Each file the program cannot work on is refused before any window, with
// its reason, and is left as it was.
TEST(StartUp, ADatabaseItCannotUseIsRefusedWithItsReasonAndLeftAlone) {
    struct Case {
        const char *what;
        std::function<void(StartFolder &)> spoil;
        QString says;
    };
    const Case cases[] = {
        {"zero bytes", [](StartFolder &f) { QFile(f.db).resize(0); }, q("数据库文件是空的")},
        {"read-only file", [](StartFolder &f) { QFile::setPermissions(f.db, QFileDevice::ReadOwner); }, q("数据库文件是只读的")},
        {"read-only folder",
         [](StartFolder &f) {
             QFile::setPermissions(f.folder.file(QStringLiteral("data")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         },
         q("文件夹不能写入")},
        {"one table missing", [](StartFolder &f) { f.alter(q("DROP TABLE [会员登记];")); }, q("缺少数据表：[会员登记]")},
        {"several tables missing", [](StartFolder &f) { f.alter(q("DROP TABLE [衣柜设置]; DROP TABLE [用户信息];")); },
         q("缺少数据表：[衣柜设置]、[用户信息]")},
        {"a folder in its place",
         [](StartFolder &f) {
             QFile::remove(f.db);
             QDir().mkpath(f.db);
         },
         q("是一个文件夹")},
    };
    // A new StartFolder for each case keeps one kind of damage from reaching the next. The digest
    // is taken after spoiling, so it measures only what startToLogin does to the already damaged
    // file.
    for (const Case &c : cases) {
        StartFolder f;
        c.spoil(f);
        const QByteArray before = digest(f.db);
        const QString error = startToLogin();
        EXPECT_TRUE(error.contains(c.says)) << c.what << ": " << error.toStdString();
        EXPECT_EQ(LoginForm, nullptr) << c.what;
        EXPECT_FALSE(korvtDMForm->mainADOC.isOpen()) << c.what;
        EXPECT_EQ(digest(f.db), before) << c.what;
    }
}

// A backup copied over the database after a crash, the crash's journal
// still beside it: the start ends saying so, the copied file as it was and
// the journal kept under a name of its own; the next start opens the file.
TEST(StartUp, AJournalThatIsNotTheDatabasesEndsTheStartAndIsKeptAside) {
    StartFolder f;
    const QString backup = f.folder.file(QStringLiteral("yoga.qzb"));
    f.alter(q("with recursive n(i) as (select 1 union all select i+1 from n limit 300) "
              "insert into [会员信息] ([会员卡号],[备注说明]) select 'A'||i, hex(zeroblob(150)) from n;"));
    QFile::copy(f.db, backup);
    f.alter(q("delete from [会员信息] where [会员卡号] like 'A1%'; "
              "with recursive n(i) as (select 1 union all select i+1 from n limit 500) "
              "insert into [会员信息] ([会员卡号],[备注说明]) select 'B'||i, hex(zeroblob(150)) from n;"));
    test::cutOffWrite(f.db, Config::databasePassword(), q("update [会员信息] set [备注说明]=[备注说明]||'改'"), true);
    const QString journal = Db::journalPath(f.db);
    const QByteArray journalBytes = test::fileBytes(journal);
    QFile::remove(f.db);
    QFile::copy(backup, f.db);

    const QString error = startToLogin();
    EXPECT_TRUE(error.contains(q("数据库文件和它旁边的日志文件不是一起的"))) << error.toStdString();
    EXPECT_EQ(LoginForm, nullptr);
    EXPECT_FALSE(korvtDMForm->mainADOC.isOpen());
    EXPECT_EQ(digest(f.db), digest(backup));
    EXPECT_FALSE(QFile::exists(journal));
    const QStringList kept = QDir(f.folder.file(QStringLiteral("data"))).entryList({q("yoga.qzd-journal.*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const QString keptJournal = f.folder.file(QStringLiteral("data/") + kept.first());
    EXPECT_EQ(test::fileBytes(keptJournal), journalBytes);
    EXPECT_TRUE(error.contains(f.db) && error.contains(keptJournal)) << error.toStdString();

    ASSERT_EQ(startToLogin(), QString());
    EXPECT_EQ(korvtDMForm->mainADOC.query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok"));
}

TEST(StartUp, ADatabaseOnAReadOnlyFileSystemIsRefused) {
    test::ProgramFolder folder;
    const QString source = Config::databasePath();
    const QString mounted = folder.file(QStringLiteral("ro"));
    // The first callback fills the mount, so it has to run while writing is still possible; the
    // second opens the database from there and its text becomes the result. No value at all means
    // that the mount failed, which skips the test instead of failing it.
    const std::optional<QString> error = test::inOwnFileSystem(
        mounted, 4096, true,
        [&] {
            QDir(mounted).mkpath(QStringLiteral("data"));
            QFile::copy(source, mounted + QStringLiteral("/data/yoga.qzd"));
        },
        [&] {
            Config::setProgramFolder(mounted);
            return openDatabase();
        });
    if (!error) GTEST_SKIP() << "no file system of its own can be mounted here";
    EXPECT_TRUE(error->contains(q("磁盘是只读的"))) << error->toStdString();
}

TEST(StartUp, AWindowThatCannotBeMadeEndsTheProgramWithItsError) {
    StartFolder f;
    // 其它设置 without its unattended switch: the main window cannot read it.
    f.alter(q("CREATE TABLE t AS SELECT [介绍积分] FROM [其它设置]; DROP TABLE [其它设置]; "
              "ALTER TABLE t RENAME TO [其它设置];"));
    // The table still exists under its name, so the check for missing tables lets it through and
    // the login window appears. The lost column is noticed only when finishWindows builds the
    // rest.
    ASSERT_EQ(startToLogin(), QString());
    test::MessageBoxes boxes;
    EXPECT_FALSE(finishWindows());
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.last().contains(q("无人值守"))) << boxes.last().toStdString();
}

TEST(StartUp, StartingAndQuittingAtTheLoginWindowLeavesTheFileAsItWas) {
    StartFolder f;
    const QByteArray before = digest(f.db);
    ASSERT_EQ(startToLogin(), QString());
    EXPECT_TRUE(LoginForm->isVisible());
    EXPECT_FALSE(windowsComplete());  // the others follow while it waits
    // The remaining windows are made from the event loop. The limit of 1000 passes turns a start
    // that never completes into a failed expectation instead of a hang.
    for (int i = 0; i < 1000 && !windowsComplete(); ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(windowsComplete());
    LoginForm->BitBtn2->click();  // 关闭系统
    stopProgram();
    EXPECT_EQ(digest(f.db), before);
    EXPECT_FALSE(QFile::exists(f.db + QStringLiteral("-journal")));
}

TEST(StartUp, APasswordTypedAtOnceLogsIn) {
    StartFolder f;
    ASSERT_EQ(startToLogin(), QString());
    // No event loop pass is requested between showing the login window and typing, so the login
    // has to complete the remaining windows itself before it can show the main one.
    QTest::keyClicks(LoginForm->Edit1, test::kInitialPassword);
    QTest::keyClick(LoginForm->Edit1, Qt::Key_Return);
    EXPECT_TRUE(windowsComplete());
    ASSERT_NE(mainForm, nullptr);
    EXPECT_TRUE(mainForm->isVisible());
    EXPECT_EQ(OperatorName(), q("超级用户"));
}

TEST(StartUp, OneProgramOnOneDatabase) {
    StartFolder f;
    {
        // The name must be the one the program locks, the database path plus .lock. The inner
        // block matters: leaving it destroys the QLockFile and frees the lock, so the next start
        // can succeed.
        QLockFile other(f.db + QStringLiteral(".lock"));  // another copy of the program
        ASSERT_TRUE(other.tryLock(0));
        const QString error = startToLogin();
        EXPECT_TRUE(error.contains(q("本系统已经在使用这个数据库"))) << error.toStdString();
        EXPECT_EQ(LoginForm, nullptr);
    }
    ASSERT_EQ(startToLogin(), QString());
    stopProgram();
    ASSERT_EQ(startToLogin(), QString());  // released at the end
}

TEST(StartUp, ALockHeldByAnotherProgramIsToldAsALock) {
    StartFolder f;
    Db other;
    other.open(f.db, Config::databasePassword());
    // The transaction is never committed, so the lock lasts as long as this connection. It is
    // declared after f and therefore goes first, leaving the database unlocked for the clean-up.
    other.execScript(q("BEGIN EXCLUSIVE; UPDATE [其它设置] SET [每日提醒]=0;"));
    // With 100 ms the attempt gives up quickly. The normal timeout is put back afterwards because
    // the connection belongs to the global data module and outlives this test.
    korvtDMForm->mainADOC.setBusyTimeout(100);
    const QString error = openDatabase();
    korvtDMForm->mainADOC.setBusyTimeout(Db::kBusyTimeoutMs);
    EXPECT_TRUE(error.contains(q("已锁定"))) << error.toStdString();
    EXPECT_FALSE(error.contains(q("密码错误")));
}

TEST(StartUp, TheDatabaseTheIniFileAndNewFilesAreForTheirOwnerOnly) {
    test::ProgramFolder folder;
    // Only the permission bits are kept; 0600 is read and write for the owner. The struct starts
    // zeroed, so a path that cannot be read gives 0 and fails the comparison.
    const auto mode = [](const QString &path) {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 0777;
    };
    // Removing the file makes the first write create it, while the second write changes an
    // existing one. Both must end with the same mode.
    QFile::remove(Config::iniPath());
    Config::writeIni(QStringLiteral("Input"), QString());
    EXPECT_EQ(mode(Config::iniPath()), 0600u);
    Config::writeIni(QStringLiteral("sign"), q("签名"));
    EXPECT_EQ(mode(Config::iniPath()), 0600u);
    const QString made = folder.file(QStringLiteral("new.qzd"));
    createDatabase(made, Config::databasePassword(), test::kInitialPassword);
    EXPECT_EQ(mode(made), 0600u);
}

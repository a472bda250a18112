// Backup, restore, compaction and cleanup on the database file: what each
// leaves on disk, and that a failure leaves the database as it was.
#include "data/clock.h"
#include "data/config.h"
#include "lockers/lockerrental.h"
#include "maintenance/maintenance.h"
#include "maintenance/newdatabase.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


using namespace yoga;

namespace {
// Runs the backup, restore, file replacement, compaction and cleanup functions straight against
// the fixture's database, with no window in between. The tests put the database into a known
// state, keep its bytes or whole rows where something must survive, then call the function and
// compare. A Refusal tests as true when the work was turned down, so ASSERT_FALSE around a call
// means that it succeeded. Failures are brought about for real, through folder rights, a file size
// limit, a second connection's lock or a trigger.
QString q(const char *s) { return QString::fromUtf8(s); }

// The QFile is closed as it goes out of scope, which puts the bytes on disk before the caller uses
// the path.
void writeFile(const QString &path, const QByteArray &data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Rows to make the file large enough that a copy or a compaction has work.
void addMembersWithNotes(Db &db, int count, const QString &prefix) {
    // One transaction saves SQLite a sync to disk for each row. A note of 200 characters takes at
    // least 400 bytes in UTF-8 or UTF-16, so 200 members make 80,000 bytes or more, above the
    // 65,536 that the full disk case allows.
    Transaction t(db);
    for (int i = 0; i < count; ++i)
        test::addMember(db, prefix + QString::number(i), {{q("备注说明"), QString(200, QChar(u'注'))}});
    t.commit();
}

// The files beside the database that a restore or a backup may leave.
QStringList leftovers(const QString &folder) {
    // The filters match the whole name, so yoga.qzd.restore is found and yoga.qzb is not. A folder
    // that does not exist gives an empty list, as in the missing folder case.
    return QDir(folder).entryList({q("*.tmp"), q("*.restore"), q("*.old"), q("*-journal")}, QDir::Files);
}

qint64 rows(Db &db, const QString &table) {
    return test::scalar(db, q("select count(*) from [") + table + q("]"));
}

// A change of every member's card number: the table and its unique index.
const QString kRenumber = QStringLiteral("update [会员信息] set [会员卡号]='N'||[会员卡号], [备注说明]=[备注说明]||'改'");
// A change of every member's price, which an index holds, each value as long
// as before: cut off, every page is whole and in its place, but some rows
// disagree with their index entries.
const QString kReprice = QStringLiteral("update [会员信息] set [售价]=1");
}  // namespace

class MaintenanceRules : public test::DataTest {
protected:
    QString key() const { return Config::databasePassword(); }
    QString dataFolder() const { return folder->file(q("data")); }
    QString backupFolder() {
        const QString f = folder->file(q("backup"));
        QDir().mkpath(f);
        return f;
    }
};

TEST_F(MaintenanceRules, ABackupIsACopyOfTheDatabaseAndTheNextOneReplacesIt) {
    const QString to = backupFolder();
    ASSERT_FALSE(BackupDatabase(db(), to));
    // Bytes are compared, not rows: a copy under another key or with its pages in another order
    // would hold the same rows and still fail here.
    EXPECT_EQ(test::fileBytes(to + q("/yoga.qzb")), test::fileBytes(db().path()));
    test::addMember(db(), q("C1"));
    ASSERT_FALSE(BackupDatabase(db(), to));
    EXPECT_EQ(test::fileBytes(to + q("/yoga.qzb")), test::fileBytes(db().path()));
    EXPECT_EQ(QDir(to).entryList(QDir::Files), QStringList{q("yoga.qzb")});
    EXPECT_TRUE(isProgramDataFile(to + q("/yoga.qzb"), key()));
}

// The proposed folder is made when a backup goes there first; another
// folder that is not there is still refused, and nothing is made for it.
TEST_F(MaintenanceRules, TheProposedFolderIsMadeByTheFirstBackupThere) {
    ASSERT_FALSE(QFileInfo::exists(defaultBackupFolder()));
    const QString program = folder->path();
    ASSERT_TRUE(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const Refusal readOnly = BackupDatabase(db(), defaultBackupFolder());
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readOnly.text, q("数据备份失败：无法建立文件夹") + defaultBackupFolder() + q("：没有权限"));
    EXPECT_FALSE(QFileInfo::exists(defaultBackupFolder()));

    ASSERT_FALSE(BackupDatabase(db(), defaultBackupFolder()));
    EXPECT_EQ(test::fileBytes(defaultBackupFolder() + q("/yoga.qzb")), test::fileBytes(db().path()));
    const Refusal other = BackupDatabase(db(), program + q("/backup2"));
    EXPECT_TRUE(other.text.contains(q("文件或文件夹不存在"))) << other.text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(program + q("/backup2")));
}

TEST_F(MaintenanceRules, ABackupThatFailsIsToldAndKeepsTheOlderOne) {
    addMembersWithNotes(db(), 200, q("C"));  // larger than the file size limit below
    const QString readOnly = backupFolder() + q("/ro"), full = backupFolder() + q("/full");
    for (const QString &f : {readOnly, full}) {
        QDir().mkpath(f);
        ASSERT_FALSE(BackupDatabase(db(), f));
    }
    const QByteArray older = test::fileBytes(full + q("/yoga.qzb"));
    ASSERT_EQ(test::fileBytes(readOnly + q("/yoga.qzb")), older);
    test::addMember(db(), q("NEW"));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    struct Case {
        const char *what;
        QString folder;
        QString reason;
        bool fileLimit;
    };
    const Case cases[] = {
        {"missing folder", backupFolder() + q("/none"), q("文件或文件夹不存在"), false},
        {"read-only folder", readOnly, q("没有权限"), false},
        {"full disk", full, q("磁盘空间不足"), true},
    };
    for (const Case &c : cases) {
        // A file may grow no further than 64 KiB: the disk is full for the copy.
        const Refusal r = test::withFileLimit(c.fileLimit, 64, [&] { return BackupDatabase(db(), c.folder); });
        EXPECT_TRUE(r.errorIcon) << c.what;
        EXPECT_TRUE(r.text.startsWith(q("数据备份失败："))) << c.what;
        EXPECT_TRUE(r.text.contains(c.reason)) << c.what << ": " << r.text.toStdString();
        EXPECT_TRUE(leftovers(c.folder).isEmpty()) << c.what;
    }
    EXPECT_FALSE(QFileInfo::exists(backupFolder() + q("/none")));
    EXPECT_EQ(test::fileBytes(full + q("/yoga.qzb")), older);
    EXPECT_EQ(test::fileBytes(readOnly + q("/yoga.qzb")), older);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(MaintenanceRules, ARestoredBackupTakesThePlaceOfTheDatabase) {
    test::addMember(db(), q("KEPT"));
    ASSERT_FALSE(BackupDatabase(db(), backupFolder()));
    const QString path = db().path();
    test::addMember(db(), q("LATER"));

    // The blanks around the path test that it is trimmed before use.
    ASSERT_FALSE(RestoreDatabase(db(), q("  ") + backupFolder() + q("/yoga.qzb "), key()));
    EXPECT_EQ(db().path(), path);
    EXPECT_EQ(test::memberValue(db(), q("KEPT"), q("会员卡号")).toString(), q("KEPT"));
    EXPECT_TRUE(test::memberValue(db(), q("LATER"), q("会员卡号")).isNull());
    test::addMember(db(), q("AFTER"));  // the connection writes to the restored file
    EXPECT_EQ(db().query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok"));
    EXPECT_TRUE(leftovers(dataFolder()).isEmpty()) << leftovers(dataFolder()).join(' ').toStdString();
}

TEST_F(MaintenanceRules, AFileThatIsNotOneOfTheProgramsIsRefusedAndTheDatabaseStaysAsItWas) {
    ASSERT_FALSE(BackupDatabase(db(), backupFolder()));
    const QString good = backupFolder() + q("/yoga.qzb");
    const QString dir = folder->file(q("files"));
    QDir().mkpath(dir);
    writeFile(dir + q("/text.qzb"), "this is not a database\n");
    writeFile(dir + q("/truncated.qzb"), test::fileBytes(good).left(test::fileBytes(good).size() / 2));
    createDatabase(dir + q("/otherkey.qzb"), q("another password"), test::kInitialPassword);
    createDatabase(dir + q("/plain.qzb"), QString(), test::kInitialPassword);  // no key: plain SQLite
    writeFile(dir + q("/empty.qzb"), {});
    // A file a crash cut off in a write, copied without its journal: every
    // page is whole, but its tables and their indexes disagree.
    addMembersWithNotes(db(), 400, q("T"));
    ASSERT_FALSE(BackupDatabase(db(), backupFolder()));
    QFile::copy(good, dir + q("/halfwritten.qzb"));
    test::cutOffWrite(dir + q("/halfwritten.qzb"), key(), kReprice, true);
    QFile::rename(Db::journalPath(dir + q("/halfwritten.qzb")), dir + q("/lost-journal"));
    {
        QFile::copy(dir + q("/halfwritten.qzb"), dir + q("/probe.qzd"));
        Db probe;
        probe.open(dir + q("/probe.qzd"), key());
        ASSERT_EQ(probe.query(q("PRAGMA quick_check")).first().at(0).toString(), q("ok"));
        ASSERT_NE(probe.query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok"));
    }
    // A file of the same club beside that journal, which is not its own.
    QFile::copy(good, dir + q("/foreignjournal.qzb"));
    {
        Db d;
        d.open(dir + q("/foreignjournal.qzb"), key());
        d.exec(q("delete from [会员信息]"));
        d.execScript(q("VACUUM"));  // another shape than the journal's pages expect
    }
    QFile::copy(dir + q("/lost-journal"), Db::journalPath(dir + q("/foreignjournal.qzb")));
    ASSERT_TRUE(QFileInfo::exists(Db::journalPath(dir + q("/foreignjournal.qzb"))));
    {
        Db foreign;  // keyed like ours, but not the program's tables
        foreign.create(dir + q("/foreign.qzb"), key());
        foreign.execScript(q("create table [会员信息] ([会员卡号] TEXT)"));
    }

    test::addMember(db(), q("NOW"));
    const QByteArray before = test::fileBytes(db().path());
    struct Case {
        QString file;
        QString text;
    };
    const Case cases[] = {
        {q("   "), q("恢复文件名称不能为空！")},
        {dir + q("/text.qzb"), kNotProgramDataFile},
        {dir + q("/truncated.qzb"), kNotProgramDataFile},
        {dir + q("/otherkey.qzb"), kNotProgramDataFile},
        {dir + q("/plain.qzb"), kNotProgramDataFile},
        {dir + q("/foreign.qzb"), kNotProgramDataFile},
        {dir + q("/empty.qzb"), kNotProgramDataFile},
        {dir + q("/halfwritten.qzb"), kNotProgramDataFile},
        {dir + q("/foreignjournal.qzb"), kNotProgramDataFile},
        {backupFolder(), kNotProgramDataFile},  // the dialog's default: the folder itself
        {dir + q("/missing.qzb"), kNotProgramDataFile},
    };
    const QByteArray foreignJournal = test::fileBytes(Db::journalPath(dir + q("/foreignjournal.qzb")));
    for (const Case &c : cases) {
        const QByteArray chosen = test::fileBytes(c.file.trimmed());
        const Refusal r = RestoreDatabase(db(), c.file, key());
        EXPECT_EQ(r.text, c.text) << c.file.toStdString();
        EXPECT_TRUE(r.errorIcon);
        EXPECT_EQ(test::fileBytes(db().path()), before) << c.file.toStdString();
        EXPECT_EQ(test::fileBytes(c.file.trimmed()), chosen) << c.file.toStdString();
        EXPECT_TRUE(leftovers(dataFolder()).isEmpty()) << c.file.toStdString();
    }
    EXPECT_EQ(test::fileBytes(Db::journalPath(dir + q("/foreignjournal.qzb"))), foreignJournal);
    EXPECT_EQ(RestoreDatabase(db(), QString(), key()).control, q("Edit1"));
    EXPECT_EQ(test::memberValue(db(), q("NOW"), q("会员卡号")).toString(), q("NOW"));  // still open on it
}

// Where the restore's copy cannot be written beside the database, or the
// chosen file is locked by another program, the restore is refused with the
// reason and the database stays as it was.
TEST_F(MaintenanceRules, ARestoreThatCannotCopyOrReadIsRefusedAndChangesNothing) {
    addMembersWithNotes(db(), 200, q("C"));  // larger than the file size limit below
    ASSERT_FALSE(BackupDatabase(db(), backupFolder()));
    const QString backup = backupFolder() + q("/yoga.qzb");
    test::addMember(db(), q("NOW"));
    const QByteArray before = test::fileBytes(db().path());
    Db other;  // another program in the middle of a write to the chosen file
    const auto rwx = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

    struct Case {
        const char *what;
        std::function<void()> spoil, undo;
        QString says;
        bool fileLimit = false;
    };
    const Case cases[] = {
        {"a read-only data folder",
         [&] { QFile::setPermissions(dataFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner); },
         [&] { QFile::setPermissions(dataFolder(), rwx); }, q("没有权限")},
        {"a full disk", [] {}, [] {}, q("磁盘空间不足"), true},
        {"a locked file",
         [&] {
             other.open(backup, key());
             other.execScript(q("BEGIN EXCLUSIVE; delete from [会员信息];"));
         },
         [&] { other.close(); }, q("恢复文件正被其他程序使用（已锁定），请稍后再试")},
    };
    for (const Case &c : cases) {
        c.spoil();
        const Refusal r = test::withFileLimit(c.fileLimit, 64, [&] { return RestoreDatabase(db(), backup, key()); });
        c.undo();
        EXPECT_TRUE(r.text.startsWith(q("数据恢复失败，原来的数据没有改变："))) << c.what << ": " << r.text.toStdString();
        EXPECT_TRUE(r.text.contains(c.says)) << c.what << ": " << r.text.toStdString();
        EXPECT_EQ(test::fileBytes(db().path()), before) << c.what;
        EXPECT_TRUE(leftovers(dataFolder()).isEmpty()) << c.what;
    }
    EXPECT_EQ(test::memberValue(db(), q("NOW"), q("会员卡号")).toString(), q("NOW"));
}

// A file copied from an installation that crashed in a write, its journal
// beside it: the journal is rolled back in the restore's own copy, and the
// chosen file and its journal stay as they were.
TEST_F(MaintenanceRules, ARestoreRollsTheChosenFilesJournalBackInItsOwnCopy) {
    addMembersWithNotes(db(), 400, q("C"));
    const QString crashed = folder->file(q("crashed"));
    QDir().mkpath(crashed);
    ASSERT_FALSE(BackupDatabase(db(), crashed));
    const QString chosen = crashed + q("/yoga.qzb");
    const QByteArray beforeTheWrite = test::rowsDigest(chosen, key());
    test::cutOffWrite(chosen, key(), kReprice, true);
    const QByteArray chosenBytes = test::fileBytes(chosen), journalBytes = test::fileBytes(Db::journalPath(chosen));
    db().exec(q("delete from [会员信息]"));
    // the chosen folder cannot be written: nothing may be needed there
    ASSERT_TRUE(QFile::setPermissions(crashed, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    const Refusal r = RestoreDatabase(db(), chosen, key());
    QFile::setPermissions(crashed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_FALSE(r) << r.text.toStdString();
    EXPECT_EQ(test::rowsDigest(db().path(), key()), beforeTheWrite);
    EXPECT_EQ(db().query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok"));
    EXPECT_EQ(test::scalar(db(), q("select count(*) from [会员信息] where [会员卡号] like 'C%'")), 400);
    EXPECT_EQ(test::fileBytes(chosen), chosenBytes);
    EXPECT_EQ(test::fileBytes(Db::journalPath(chosen)), journalBytes);
    EXPECT_TRUE(leftovers(dataFolder()).isEmpty()) << leftovers(dataFolder()).join(' ').toStdString();
}

// Beside the database: a journal the engine ignores (a write cut off before
// its journal reached the disk) or rolls back does not stop a restore; the
// journal of another program's write still under way does.
TEST_F(MaintenanceRules, OnlyAnUnfinishedWriteOfAnotherProgramBlocksARestore) {
    addMembersWithNotes(db(), 400, q("C"));  // a change of them all reaches the file before its commit
    test::addMember(db(), q("KEPT"));
    ASSERT_FALSE(BackupDatabase(db(), backupFolder()));
    const QString backup = backupFolder() + q("/yoga.qzb");
    const QString path = db().path();
    for (const bool onDisk : {false, true}) {
        test::addMember(db(), q("LATER"));
        test::cutOffWrite(path, key(), kRenumber, onDisk);
        EXPECT_EQ(Db::hotJournal(path), onDisk);
        const Refusal r = RestoreDatabase(db(), backup, key());
        EXPECT_FALSE(r) << onDisk << ": " << r.text.toStdString();
        EXPECT_TRUE(test::memberValue(db(), q("LATER"), q("会员卡号")).isNull()) << onDisk;
        EXPECT_FALSE(QFileInfo::exists(Db::journalPath(path))) << onDisk;
    }

    Db other;  // another program, in the middle of its write
    other.open(path, key());
    other.execScript(q("BEGIN IMMEDIATE"));
    other.exec(q("delete from [会员信息]"));
    ASSERT_TRUE(QFileInfo::exists(Db::journalPath(path)));
    const QByteArray before = test::fileBytes(path);
    const Refusal r = RestoreDatabase(db(), backup, key());
    EXPECT_EQ(r.text, q("数据恢复失败，原来的数据没有改变：数据库还有没有完成的修改"));
    EXPECT_EQ(test::fileBytes(path), before);
    other.execScript(q("ROLLBACK"));
    EXPECT_EQ(test::memberValue(db(), q("KEPT"), q("会员卡号")).toString(), q("KEPT"));
}

TEST_F(MaintenanceRules, AReplacementThatWillNotOpenPutsTheOldFileBack) {
    test::addMember(db(), q("OLD"));
    const QByteArray before = test::fileBytes(db().path());
    const QString replacement = dataFolder() + q("/yoga.qzd.restore");
    // RestoreDatabase turns such a file down before it touches the database, so the exchange is
    // called directly to reach the step where opening fails.
    writeFile(replacement, QByteArray(8192, 'x'));
    const Refusal r = replaceDatabaseFile(db(), replacement, key());
    EXPECT_TRUE(r.text.startsWith(q("数据恢复失败，已经换回原来的数据库："))) << r.text.toStdString();
    ASSERT_TRUE(db().isOpen());
    EXPECT_EQ(test::memberValue(db(), q("OLD"), q("会员卡号")).toString(), q("OLD"));
    EXPECT_EQ(test::fileBytes(db().path()), before);
    // The replacement matches *.restore itself, so this also means that the bad file was removed.
    EXPECT_TRUE(leftovers(dataFolder()).isEmpty()) << leftovers(dataFolder()).join(' ').toStdString();
}

TEST_F(MaintenanceRules, CompactionShrinksTheFileAndKeepsTheKeyAndTheIdCounters) {
    addMembersWithNotes(db(), 2000, q("D"));
    test::addCardType(db(), q("临时"), 1, 1);
    // Kept before other statements run, as the next insert changes it. With the table emptied, a
    // lost counter would start again at 1 rather than at lastType + 1.
    const qint64 lastType = db().lastInsertId();
    db().exec(q("delete from [会员信息]"));
    db().exec(q("delete from [会员卡类型]"));
    const qint64 before = QFileInfo(db().path()).size();
    // a long list read a few rows at a time: its statement is still running
    Dataset list(db(), q("list"), q("with recursive n(i) as (select 1 union all select i+1 from n limit 500) select i from n"));
    list.open(Dataset::OnDemand);
    // SQLite will not VACUUM while a statement on the same connection is running, so the test
    // needs a list with rows left to fetch.
    ASSERT_TRUE(list.canFetchMore());

    ASSERT_FALSE(CompactDatabaseFile(db()));
    EXPECT_LT(QFileInfo(db().path()).size(), before / 4);
    test::addCardType(db(), q("新卡"), 1, 1);
    EXPECT_EQ(db().lastInsertId(), lastType + 1);
    // A fresh connection has to open the rewritten file with the same key, which the connection
    // already open could not prove.
    db().close();
    Db reopened;
    reopened.open(folder->file(q("data/yoga.qzd")), key());
    EXPECT_EQ(reopened.query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok"));
    EXPECT_EQ(test::scalar(reopened, q("select count(*) from [会员卡类型]")), 1);
}

TEST_F(MaintenanceRules, ACompactionThatCannotRunLeavesTheFileAsItWas) {
    addMembersWithNotes(db(), 300, q("E"));
    db().exec(q("delete from [会员信息]"));
    const QString path = db().path();
    db().setBusyTimeout(50);  // told at once rather than after waiting for the lock
    db().open(path, key());
    const QByteArray before = test::fileBytes(path);
    Db other;  // another program reading the file
    other.open(db().path(), key());
    // BEGIN alone takes no lock in SQLite; the select takes the read lock, and the open
    // transaction holds it until COMMIT.
    other.execScript(q("BEGIN"));
    other.query(q("select count(*) from [会员信息]"));
    const Refusal r = CompactDatabaseFile(db());
    other.execScript(q("COMMIT"));
    EXPECT_EQ(r.text, kCompactionFailed);
    EXPECT_FALSE(r.errorIcon);
    EXPECT_EQ(test::fileBytes(db().path()), before);
    EXPECT_FALSE(CompactDatabaseFile(db()));  // and runs once the other has let go
}

TEST_F(MaintenanceRules, CleanupEmptiesTheJournalsAndKeepsBalancesStockPaymentsAndRentedLockers) {
    // Every figure differs from zero, so a cleanup that reset one would show in the comparison of
    // whole rows.
    test::addMember(db(), q("C1"), {{q("卡内余额"), 300.5}, {q("会员积分"), 50}, {q("刷卡次数"), 7}, {q("有效次数"), 3},
                                     {q("开卡日期"), QDate(2026, 1, 2)}, {q("到期日期"), QDate(2027, 1, 2)}});
    test::addGoods(db(), q("G1"), 7, {{q("销售总数"), 4}});
    const qint64 locker = test::addLocker(db(), q("L1"));
    const QDateTime rentedAt(QDate(2026, 12, 1), QTime(9, 0));
    ASSERT_FALSE(rentLocker(db(), {locker, q("C1"), RentalKind::LongTerm, rentedAt.date(), QDate(2027, 1, 31),
                                   q("120"), {}, rentedAt})
                     .refusal);
    test::addDefaultRows(db(), test::kJournals);
    test::addDefaultRows(db(), {q("会员充值"), q("会员提醒"), q("临时会员登记"), q("每日提醒")});
    const QVector<QVariant> member = db().query(q("select * from [会员信息]")).first().values();
    const QVector<QVariant> lockerRow = db().query(q("select * from [衣柜设置]")).first().values();
    const QVector<QVariant> goods = db().query(q("select * from [商品信息] where [商品编号]='G1'")).first().values();

    for (int run = 0; run < 2; ++run) {  // a second run finds nothing more to do
        ASSERT_FALSE(CleanupData(db()));
        for (const QString &t : test::kJournals) EXPECT_EQ(rows(db(), t), 0) << t.toStdString();
        EXPECT_EQ(rows(db(), q("会员提醒")), 0);
        EXPECT_EQ(rows(db(), q("临时会员登记")), 0);
        EXPECT_EQ(rows(db(), q("每日提醒")), 1);  // the other work tables are not the cleanup's
        EXPECT_EQ(rows(db(), q("会员充值")), 1);
        EXPECT_EQ(db().query(q("select * from [会员信息]")).first().values(), member);
        EXPECT_EQ(db().query(q("select * from [衣柜设置]")).first().values(), lockerRow);
        EXPECT_EQ(db().query(q("select * from [商品信息] where [商品编号]='G1'")).first().values(), goods);
    }

    // the locker rented before is renewed as a rental of its own
    const LockerChangeOutcome renewed =
        renewLocker(db(), {locker, q("C1"), QDate(2027, 3, 31), q("40"), q("续租"), Clock::now()});
    ASSERT_FALSE(renewed.refusal) << renewed.refusal.text.toStdString();
    // The cleanup emptied the rentals, yet the renewal still knows the end date set when the
    // locker was rented.
    EXPECT_EQ(renewed.oldEnd, QDate(2027, 1, 31));
    const Row rental = db().query(q("select * from [衣柜出租]")).first();
    EXPECT_EQ(rental.str(q("会员卡号")), q("C1"));
    EXPECT_EQ(rental.date(q("截止日期")), QDate(2027, 3, 31));
    EXPECT_DOUBLE_EQ(rental.real(q("租金")), 40);
    // The locker must point at the new row, since the one that it named before is gone.
    EXPECT_EQ(test::scalar(db(), q("select [出租编号] from [衣柜设置]")), rental.integer(q("编号")));
}

TEST_F(MaintenanceRules, ACleanupThatFailsLeavesEveryJournalAsItWas) {
    // The trigger below fires once for each row, so a table without rows would be emptied without
    // an error. The default rows also make a deletion visible.
    test::addDefaultRows(db(), test::kJournals);
    test::addDefaultRows(db(), {q("会员提醒"), q("临时会员登记")});
    // the last journal will not be emptied
    db().execScript(q("CREATE TRIGGER keep BEFORE DELETE ON [衣柜出租] BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    const Refusal r = CleanupData(db());
    EXPECT_TRUE(r.text.startsWith(q("数据清理失败，数据没有改变："))) << r.text.toStdString();
    EXPECT_TRUE(r.errorIcon);
    for (const QString &t : test::kJournals) EXPECT_EQ(rows(db(), t), 1) << t.toStdString();
    EXPECT_EQ(rows(db(), q("会员提醒")), 1);
    EXPECT_EQ(rows(db(), q("临时会员登记")), 1);
}

// Backups, restores, compactions and cleanups killed at random moments: the
// database opens with its password, passes integrity_check and is the old
// or the new one whole; a backup cut off never replaces a good one. So too
// the restore of a file a crash left with its journal, and the start after
// a crash, with the file's own journal or one a copied file does not own.
#include "data/config.h"
#include "maintenance/journal.h"
#include "maintenance/maintenance.h"
#include "maintenance/newdatabase.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

// Shared by the four tests: 25 runs each, with a delay of at most 60000 microseconds, or 60 ms.
constexpr int kRuns = 25;
constexpr int kMaxDelayUs = 60000;
}  // namespace

class MaintenanceCrashSafety : public test::DataTest {
protected:
    // Needed to open the closed database again, both in the children and for the final checks.
    QString key() const { return Config::databasePassword(); }
    // Members whose balances the file must keep, with notes for its size.
    void addMembers(int count, const QString &prefix) {
        // One transaction keeps thousands of inserts quick. Balances rise from 10 by 1 per member,
        // so a lost or doubled row changes their sum.
        Transaction t(db());
        for (int i = 0; i < count; ++i)
            test::addMember(db(), prefix + QString::number(i),
                            {{q("卡内余额"), 10.0 + i}, {q("备注说明"), QString(300, QChar(u'注'))}});
        t.commit();
    }
    void expectSound(Db &d) {
        EXPECT_EQ(d.query(q("PRAGMA integrity_check")).first().at(0).toString(), q("ok"));
    }
};

TEST_F(MaintenanceCrashSafety, AKilledBackupNeverReplacesAGoodOneNorTouchesTheDatabase) {
    addMembers(2000, q("M"));
    const QString to = folder->file(q("backup"));
    QDir().mkpath(to);
    // A complete backup must exist first, or there would be nothing a killed one could spoil.
    ASSERT_FALSE(BackupDatabase(db(), to));
    const QString path = db().path();
    // Closed before the bytes are read, so that this process holds no connection while the
    // children work on the file.
    db().close();
    const QByteArray database = test::fileBytes(path);

    // The result is ignored because a backup that fails and one that is killed must both leave the
    // good copy intact.
    test::killRepeatedly(path, key(), kRuns, kMaxDelayUs, 4109, [&](Db &d, int) { BackupDatabase(d, to); });

    EXPECT_EQ(test::fileBytes(path), database);
    EXPECT_EQ(test::fileBytes(to + q("/yoga.qzb")), database);  // every complete backup is this file
    EXPECT_TRUE(isProgramDataFile(to + q("/yoga.qzb"), key()));
}

TEST_F(MaintenanceCrashSafety, AKilledRestoreLeavesTheOldOrTheNewFileWhole) {
    const QString to = folder->file(q("backup"));
    QDir().mkpath(to + q("/a"));
    QDir().mkpath(to + q("/b"));
    addMembers(1000, q("A"));
    ASSERT_FALSE(BackupDatabase(db(), to + q("/a")));
    db().exec(q("delete from [会员信息]"));
    addMembers(1500, q("B"));
    ASSERT_FALSE(BackupDatabase(db(), to + q("/b")));
    db().exec(q("delete from [会员信息]"));
    test::addMember(db(), q("ORIGINAL"));
    const QString path = db().path();
    db().close();
    // The only three contents allowed afterwards: the original and the two backups, which differ
    // in their members.
    const QList<QByteArray> versions = {test::fileBytes(path), test::fileBytes(to + q("/a/yoga.qzb")), test::fileBytes(to + q("/b/yoga.qzb"))};

    test::killRepeatedly(path, key(), kRuns, kMaxDelayUs, 4110, [&](Db &d, int i) {
        // Odd runs restore a and even runs b, so successive restores change the content. _exit
        // ends the child without running the destructors and test cleanup it shares with the
        // parent.
        if (RestoreDatabase(d, to + (i % 2 ? q("/a/yoga.qzb") : q("/b/yoga.qzb")), key())) _exit(4);
    });

    // Compared before the file is opened again; a mixture of two versions would equal none of
    // them.
    EXPECT_TRUE(versions.contains(test::fileBytes(path)));
    db().open(path, key());
    expectSound(db());
}

// The chosen file was copied from an installation that crashed in a write:
// its journal lies beside it.
TEST_F(MaintenanceCrashSafety, AKilledRestoreOfAFileWithItsJournalLeavesTheOldOrTheRolledBackFileWhole) {
    const QString to = folder->file(q("crashed"));
    QDir().mkpath(to);
    addMembers(1000, q("A"));
    const QString chosen = to + q("/yoga.qzb");
    ASSERT_FALSE(BackupDatabase(db(), to));
    const QByteArray rolledBack = test::rowsDigest(chosen, key());  // what the rollback gives back
    test::cutOffWrite(chosen, key(), q("update [会员信息] set [卡内余额]=[卡内余额]+1, [备注说明]=[备注说明]||'改'"), true);
    const QByteArray chosenBytes = test::fileBytes(chosen), journalBytes = test::fileBytes(Db::journalPath(chosen));
    db().exec(q("delete from [会员信息]"));
    test::addMember(db(), q("ORIGINAL"));
    const QString path = db().path();
    db().close();
    const QByteArray original = test::rowsDigest(path, key());

    test::killRepeatedly(path, key(), kRuns, kMaxDelayUs, 4113, [&](Db &d, int) {
        if (RestoreDatabase(d, chosen, key())) _exit(4);
    });

    const QByteArray now = test::rowsDigest(path, key());
    EXPECT_TRUE(now == original || now == rolledBack);
    EXPECT_EQ(test::fileBytes(chosen), chosenBytes);  // nothing written beside the chosen file
    EXPECT_EQ(test::fileBytes(Db::journalPath(chosen)), journalBytes);
    db().open(path, key());
    expectSound(db());
}

// Killed at any moment of the start after a crash, the next start ends as
// an uninterrupted one would: the file's own journal rolled back, or a
// journal the file does not own kept aside with the file as it was.
TEST_F(MaintenanceCrashSafety, AStartKilledWhileItChecksAJournalEndsAsAnUninterruptedOne) {
    addMembers(400, q("A"));
    const QString path = db().path(), journal = Db::journalPath(path);
    // Copied over the database after the crash: an earlier backup of it, or another club's file.
    const QString earlier = folder->file(q("earlier.qzd")), other = folder->file(q("other.qzd"));
    QFile::copy(path, earlier);
    addMembers(400, q("B"));
    createDatabase(other, key(), test::kInitialPassword);
    db().close();
    const QByteArray own = test::rowsDigest(path, key());
    test::cutOffWrite(path, key(), q("update [会员信息] set [卡内余额]=[卡内余额]+1, [备注说明]=[备注说明]||'改'"), true);
    const QByteArray torn = test::fileBytes(path), journalBytes = test::fileBytes(journal);
    const auto besides = [&] {
        QStringList names = QDir(folder->file(q("data"))).entryList(QDir::Files);
        names.removeAll(q("yoga.qzd"));
        return names;
    };
    const auto start = [&](int) {
        Db d;
        openCheckingJournal(d, path, key());
    };

    constexpr int kRounds = 15;
    for (int round = 0; round < kRounds; ++round) {
        const bool foreignFile = round % 3 != 0;
        const QString foreign = round % 3 == 1 ? earlier : other;
        for (const QString &name : besides()) QFile::remove(folder->file(q("data/") + name));
        for (const auto &[file, bytes] : {std::pair{path, foreignFile ? test::fileBytes(foreign) : torn},
                                          std::pair{journal, journalBytes}}) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        test::killRepeatedly(1 + round % 4, 90000, 4114 + unsigned(round), start);

        const QString error = openCheckingJournal(db(), path, key());
        if (foreignFile) {
            const QString kept = journal + q(".20261221-103000");
            // told here, or by a start that ended before it was killed
            EXPECT_TRUE(error == foreignJournalText(path, kept) || (error.isEmpty() && db().isOpen()))
                << "round " << round << ": " << error.toStdString();
            EXPECT_EQ(test::fileBytes(path), test::fileBytes(foreign)) << "round " << round;
            EXPECT_EQ(test::fileBytes(kept), journalBytes) << "round " << round;
            EXPECT_EQ(besides(), QStringList{QFileInfo(kept).fileName()}) << "round " << round;
        } else {
            EXPECT_EQ(error, QString()) << "round " << round;
            db().close();
            EXPECT_EQ(test::rowsDigest(path, key()), own) << "round " << round;
            EXPECT_EQ(besides(), QStringList()) << "round " << round;
        }
        db().close();
    }
}

TEST_F(MaintenanceCrashSafety, AKilledCompactionLeavesTheDataWhole) {
    addMembers(500, q("M"));
    // Members 0 to 499 hold 10 to 509, together 129750, and compaction must not alter that.
    const double balances = db().query(q("select sum([卡内余额]) from [会员信息]")).first().at(0).toDouble();
    const QString path = db().path();
    db().close();

    constexpr int kVisits = 400;
    test::killRepeatedly(path, key(), kRuns, kMaxDelayUs, 4111, [&](Db &d, int) {
        {
            Transaction t(d);  // the visits of an earlier child cut off go with it
            d.exec(q("delete from [会员登记]"));
            for (int v = 0; v < kVisits; ++v)
                d.exec(q("insert into [会员登记] ([会员卡号],[操作员]) values(:hykh,:czy)"),
                       {{q("hykh"), q("M1")}, {q("czy"), QString(200, QChar(u'前'))}});
            t.commit();
        }
        // Deleting the 400 long rows leaves free pages behind, which gives the compaction
        // something to reclaim.
        d.exec(q("delete from [会员登记]"));
        if (CompactDatabaseFile(d)) _exit(4);
    });

    db().open(path, key());
    expectSound(db());
    EXPECT_DOUBLE_EQ(db().query(q("select sum([卡内余额]) from [会员信息]")).first().at(0).toDouble(), balances);
    const qint64 visits = test::scalar(db(), q("select count(*) from [会员登记]"));
    // The inserts commit together and the delete is one statement, so a kill leaves 0 or 400
    // visits, never a part.
    EXPECT_TRUE(visits == 0 || visits == kVisits) << visits;
}

TEST_F(MaintenanceCrashSafety, AKilledCleanupEmptiesEveryJournalOrNone) {
    addMembers(300, q("M"));
    const double balances = db().query(q("select sum([卡内余额]) from [会员信息]")).first().at(0).toDouble();
    const QString path = db().path();
    db().close();

    test::killRepeatedly(path, key(), kRuns, kMaxDelayUs, 4112, [&](Db &d, int) {
        if (test::scalar(d, q("select count(*) from [兑换商品]")) == 0) {  // not on an earlier child's rows
            Transaction t(d);
            // Fifty rounds put 50 rows in each journal, all within one transaction, so looking at
            // one table is enough to tell whether they are filled.
            for (int n = 0; n < 50; ++n) test::addDefaultRows(d, test::kJournals);
            t.commit();
        }
        if (CleanupData(d)) _exit(4);
    });

    db().open(path, key());
    expectSound(db());
    QVector<qint64> counts;
    for (const QString &t : test::kJournals) counts << test::scalar(db(), q("select count(*) from [") + t + q("]"));
    // The vectors are compared whole: all 0 or all 50 passes, while one emptied journal beside a
    // full one fails.
    EXPECT_TRUE(counts == QVector<qint64>(test::kJournals.size(), 0) || counts == QVector<qint64>(test::kJournals.size(), 50))
        << counts.first();
    EXPECT_DOUBLE_EQ(db().query(q("select sum([卡内余额]) from [会员信息]")).first().at(0).toDouble(), balances);
}

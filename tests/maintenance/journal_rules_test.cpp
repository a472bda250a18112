// The start after a crash: a journal beside the database that is the file's
// own is rolled back and the file checked; one that is not (a file copied
// over the database since) is kept aside and the file stays as it was; a
// start that cannot do this safely changes nothing.
#include "data/config.h"
#include "maintenance/journal.h"
#include "maintenance/newdatabase.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace yoga;

namespace {
QString q(const char *s) { return QString::fromUtf8(s); }

void writeFile(const QString &path, const QByteArray &data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// The change a crash cuts off: every member's balance and note.
const QString kChange = QStringLiteral("update [会员信息] set [卡内余额]=[卡内余额]+1, [备注说明]=[备注说明]||'改'");
}  // namespace

class StartJournal : public test::DataTest {
protected:
    QString key() const { return Config::databasePassword(); }
    QString path() { return db().path(); }
    QString journal() { return Db::journalPath(path()); }
    void addMembers(int count, const QString &prefix) {
        Transaction t(db());
        for (int i = 0; i < count; ++i)
            test::addMember(db(), prefix + QString::number(i), {{q("备注说明"), QString(300, QChar(u'注'))}});
        t.commit();
    }
    // What start-up may leave beside the database besides it.
    QStringList besides() {
        QStringList names = QDir(folder->file(q("data"))).entryList(QDir::Files);
        names.removeAll(q("yoga.qzd"));
        return names;
    }
    bool sound() {
        return db().query(q("PRAGMA integrity_check")).first().at(0).toString() == q("ok");
    }
};

TEST_F(StartJournal, TheFilesOwnJournalIsRolledBackAndOneTheEngineIgnoresIsRemoved) {
    addMembers(600, q("M"));
    const QString file = path();
    db().close();
    const QByteArray rows = test::rowsDigest(file, key());
    for (const bool onDisk : {true, false}) {
        const QByteArray before = test::fileBytes(file);
        test::cutOffWrite(file, key(), kChange, onDisk);
        EXPECT_EQ(Db::hotJournal(file), onDisk);
        EXPECT_EQ(test::fileBytes(file) == before, !onDisk) << onDisk;

        EXPECT_EQ(openCheckingJournal(db(), file, key()), QString()) << onDisk;
        ASSERT_TRUE(db().isOpen());
        EXPECT_TRUE(sound());
        EXPECT_DOUBLE_EQ(test::memberValue(db(), q("M7"), q("卡内余额")).toDouble(), 0);
        EXPECT_EQ(db().query(q("PRAGMA journal_mode")).first().at(0).toString(), q("delete"));
        db().close();
        EXPECT_EQ(test::rowsDigest(file, key()), rows) << onDisk;  // as before the cut-off write
        if (!onDisk) {
            EXPECT_EQ(test::fileBytes(file), before);  // never touched
        }
        EXPECT_EQ(besides(), QStringList()) << onDisk;
    }
}

TEST_F(StartJournal, AJournalThatIsNotTheFilesIsKeptAsideAndTheFileStaysAsItWas) {
    addMembers(300, q("A"));
    const QString earlier = folder->file(q("earlier.qzd")), other = folder->file(q("other.qzd"));
    QFile::copy(path(), earlier);  // a backup of this file, before the changes below
    db().exec(q("delete from [会员信息] where [会员卡号] like 'A1%'"));
    addMembers(500, q("B"));
    createDatabase(other, key(), test::kInitialPassword);  // another club's file
    const QString file = path();
    db().close();

    struct Case {
        const char *what;
        QString copiedOver;
    };
    for (const Case &c : {Case{"an earlier backup of the same file", earlier}, Case{"another database", other}}) {
        const QByteArray own = test::fileBytes(file);
        test::cutOffWrite(file, key(), kChange, true);
        const QByteArray journalBytes = test::fileBytes(journal());
        writeFile(file, test::fileBytes(c.copiedOver));  // copied over the database after the crash

        const QString kept = journal() + q(".20261221-103000");
        EXPECT_EQ(openCheckingJournal(db(), file, key()), foreignJournalText(file, kept)) << c.what;
        EXPECT_FALSE(db().isOpen());
        EXPECT_EQ(test::fileBytes(file), test::fileBytes(c.copiedOver)) << c.what;
        EXPECT_EQ(test::fileBytes(kept), journalBytes) << c.what;
        EXPECT_EQ(besides(), QStringList{QFileInfo(kept).fileName()}) << c.what;

        // The next start opens the file as it was.
        EXPECT_EQ(openCheckingJournal(db(), file, key()), QString());
        EXPECT_TRUE(sound());
        db().close();
        EXPECT_EQ(test::fileBytes(file), test::fileBytes(c.copiedOver));
        QFile::remove(kept);
        writeFile(file, own);
    }
}

// Where the file and the journal cannot be kept first, or the file would not
// open anyway, nothing is rolled back: both stay as they were, nothing is
// left beside them, and the reason is told.
TEST_F(StartJournal, AStartThatCannotKeepBothFirstChangesNothing) {
    addMembers(300, q("M"));
    const QString file = path(), data = folder->file(q("data"));
    db().close();
    test::cutOffWrite(file, key(), kChange, true);
    const QByteArray torn = test::fileBytes(file), journalBytes = test::fileBytes(journal());
    const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

    struct Case {
        const char *what;
        std::function<void()> spoil, undo;
        QString key;
        QString says;
        bool fileLimit = false;
    };
    const Case cases[] = {
        {"a wrong password", [] {}, [] {}, q("not-the-key"), q("密码错误")},
        {"a read-only file", [&] { QFile::setPermissions(file, QFileDevice::ReadOwner); },
         [&] { QFile::setPermissions(file, writable); }, key(), q("数据库文件是只读的")},
        {"a read-only folder", [&] { QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner); },
         [&] { QFile::setPermissions(data, writable | QFileDevice::ExeOwner); }, key(), q("文件夹不能写入")},
        {"a full disk", [] {}, [] {}, key(), q("无法先把两个文件复制一份"), true},
    };
    for (const Case &c : cases) {
        writeFile(file, torn);
        writeFile(journal(), journalBytes);
        c.spoil();
        const QString error = test::withFileLimit(c.fileLimit, 16, [&] { return openCheckingJournal(db(), file, c.key); });
        c.undo();
        EXPECT_TRUE(error.contains(c.says)) << c.what << ": " << error.toStdString();
        EXPECT_FALSE(db().isOpen()) << c.what;
        EXPECT_EQ(test::fileBytes(file), torn) << c.what;
        EXPECT_EQ(test::fileBytes(journal()), journalBytes) << c.what;
        EXPECT_EQ(besides(), QStringList{q("yoga.qzd-journal")}) << c.what;
    }
    // and with nothing in its way, the start rolls the journal back
    EXPECT_EQ(openCheckingJournal(db(), file, key()), QString());
    EXPECT_TRUE(sound());
}

/*
 * Gives tests a temporary program folder with its own database, helpers that put rows in and read
 * values back, and ways to make disk and process failures happen. DataTest ties the first part
 * together: it builds the folder, fixes the clock and opens the database, then undoes this in
 * reverse. The row helpers fill in plausible defaults, which callers override by column name. The
 * failure helpers do their work in forked children, so that a kill, an abandoned transaction or a
 * private mount does not touch the test process itself.
 */
#include "support/fixtures.h"

#include "access/session.h"
#include "data/clock.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "maintenance/newdatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <random>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace yoga::test {

namespace {
// One database per test program, copied for each test: hashing the super
// user's password is the slow part of making one.
QString templateDatabase() {
    // Both statics are built on the first call and last until the program ends. The folder comes
    // first because the path is made inside it, and it is removed with the template at exit.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("template.qzd"));
        createDatabase(p, QStringLiteral("pq53zs41mebv"), kInitialPassword);
        return p;
    }();
    return path;
}
}  // namespace

ProgramFolder::ProgramFolder() {
    // QFile::copy makes no directories, so data has to exist before the database is copied into
    // it.
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    QFile::copy(templateDatabase(), file(QStringLiteral("data/yoga.qzd")));
    Config::setProgramFolder(dir.path());
    Config::writeIni(QStringLiteral("BackupFolder"), file(QStringLiteral("vmbak")));
}

QString ProgramFolder::file(const QString &relative) const { return QDir(dir.path()).filePath(relative); }

void DataTest::SetUp() {
    folder = std::make_unique<ProgramFolder>();
    // A fixed time keeps results that depend on the date the same on every run.
    Clock::set(QDateTime(QDate(2026, 12, 21), QTime(10, 30, 0)));
    const QString err = openDatabase();
    // A failure here leaves SetUp at once; GoogleTest then skips the test body but still calls
    // TearDown.
    ASSERT_TRUE(err.isEmpty()) << err.toStdString();
    setOperatorName(QStringLiteral("超级用户"));
}

void DataTest::TearDown() {
    // A fresh data module for the next test: no rows or filters carried over.
    delete korvtDMForm;
    korvtDMForm = nullptr;
    Clock::set({});
    // The folder goes last, after the data module that holds the database connection has been
    // deleted.
    folder.reset();
}

// The reference belongs to the data module and is valid only until TearDown deletes it.
Db &DataTest::db() { return korvtDMForm->mainADOC; }

const QStringList kJournals = {
    QStringLiteral("兑换商品"), QStringLiteral("费用支出"), QStringLiteral("购买私教"), QStringLiteral("会员登记"),
    QStringLiteral("会员请假"), QStringLiteral("会员消费"), QStringLiteral("金额记录"), QStringLiteral("商品进退单"),
    QStringLiteral("事件提醒"), QStringLiteral("私教消费"), QStringLiteral("衣柜出租")};

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Adds one row per list entry, so a table named twice gets two. Columns that may not be null need
// a default in the schema.
void addDefaultRows(Db &db, const QStringList &tables) {
    for (const QString &t : tables) db.exec(QStringLiteral("insert into [") + t + QStringLiteral("] default values"));
}

// Builds one statement with numbered placeholders, so column names never have to serve as
// parameter names: 姓名 and 职务 give ([姓名],[职务]) values (:p0,:p1). Table and column names go into the
// SQL as text, the values are bound. At least one value is needed, since an empty column list is
// not valid SQL; addDefaultRows covers that case.
void insertRow(Db &db, const QString &table, const Params &values) {
    QStringList cols, names;
    Params ps;
    int i = 0;
    for (const Param &p : values) {
        cols << QStringLiteral("[") + p.name + QStringLiteral("]");
        const QString n = QStringLiteral("p%1").arg(i++);
        names << QStringLiteral(":") + n;
        ps.append({n, p.value});
    }
    db.exec(QStringLiteral("insert into [") + table + QStringLiteral("] (") + cols.join(',') +
                QStringLiteral(") values (") + names.join(',') + QStringLiteral(")"),
            ps);
}

namespace {
// An entry in extra replaces the default of the same name and is appended if there is none: 状态=可用
// with an extra 状态=停用 leaves a single 状态 of 停用. This keeps a column from appearing twice in the
// insert. The defaults are taken by value, so the caller's list is unchanged.
Params merged(Params values, const Params &extra) {
    for (const Param &e : extra) {
        bool replaced = false;
        for (Param &v : values)
            if (v.name == e.name) {
                v.value = e.value;
                replaced = true;
            }
        if (!replaced) values.append(e);
    }
    return values;
}
}  // namespace

// Name and phone follow from the card, so members differ without further input: card 001 becomes
// 会员001 with phone 139001.
void addMember(Db &db, const QString &card, const Params &extra) {
    insertRow(db, QStringLiteral("会员信息"),
                    merged({{QStringLiteral("会员卡号"), card},
                            {QStringLiteral("会员姓名"), QStringLiteral("会员") + card},
                            {QStringLiteral("会员状态"), QStringLiteral("可用")},
                            {QStringLiteral("会员生日"), QStringLiteral("00-00")},
                            {QStringLiteral("移动电话"), QStringLiteral("139") + card}},
                           extra));
}

// The name also serves as the type's number, so a test can refer to the card type by either column
// with the same text.
void addCardType(Db &db, const QString &name, int visits, int days, const Params &extra) {
    insertRow(db, QStringLiteral("会员卡类型"),
                    merged({{QStringLiteral("类型编号"), name},
                            {QStringLiteral("类型名称"), name},
                            {QStringLiteral("有效次数"), visits},
                            {QStringLiteral("有效天数"), days},
                            {QStringLiteral("折扣率"), 1.0}},
                           extra));
}

qint64 addLocker(Db &db, const QString &number, double deposit, const Params &extra) {
    insertRow(db, QStringLiteral("衣柜设置"),
              merged({{QStringLiteral("衣柜编号"), number},
                      {QStringLiteral("衣柜名称"), number + QStringLiteral("衣柜")},
                      {QStringLiteral("押金"), deposit},
                      {QStringLiteral("状态"), QStringLiteral("可用")}},
                     extra));
    // This must directly follow the insert, as another insert on the same connection would change
    // the id.
    return db.lastInsertId();
}

void addStaff(Db &db, const QString &name, const QString &job, const QString &state) {
    insertRow(db, QStringLiteral("员工设置"),
              {{QStringLiteral("姓名"), name}, {QStringLiteral("职务"), job}, {QStringLiteral("状态"), state}});
}

// Stock counting is on by default; a test for goods without it overrides 是否计库存 through extra.
void addGoods(Db &db, const QString &code, double stock, const Params &extra) {
    insertRow(db, QStringLiteral("商品信息"),
              merged({{QStringLiteral("商品编号"), code},
                      {QStringLiteral("商品名称"), QStringLiteral("商品") + code},
                      {QStringLiteral("单位"), QStringLiteral("个")},
                      {QStringLiteral("是否计库存"), true},
                      {QStringLiteral("数量"), stock}},
                     extra));
}

// An unknown code gives an invalid QVariant. The column is looked up in the fetched row, so its
// name never enters the SQL.
QVariant goodsValue(Db &db, const QString &code, const QString &column) {
    const Rows r = db.query(QStringLiteral("select * from [商品信息] where [商品编号]=:spbh"),
                            {{QStringLiteral("spbh"), code}});
    return r.empty() ? QVariant() : r.first().value(column);
}

// The update has no where clause: it changes every row of the settings table and does nothing if
// the table is empty.
void setReminderDays(Db &db, int birthday, int expiry, int locker) {
    db.exec(QStringLiteral("update [其它设置] set [生日提醒]=:b,[会员提醒]=:m,[衣柜提醒]=:l"),
            {{QStringLiteral("b"), birthday}, {QStringLiteral("m"), expiry}, {QStringLiteral("l"), locker}});
}

void setMembershipRate(Db &db, int pointsPerUnit, int daysPerUnit) {
    db.exec(QStringLiteral("update [其它设置] set [使用积分]=:p,[兑换会籍]=:d"),
            {{QStringLiteral("p"), pointsPerUnit}, {QStringLiteral("d"), daysPerUnit}});
}

qint64 addEventReminder(Db &db, const QString &card, int kind, const QString &time, const QString &content) {
    insertRow(db, QStringLiteral("事件提醒"),
              {{QStringLiteral("会员卡号"), card},
               {QStringLiteral("会员姓名"), QStringLiteral("会员") + card},
               {QStringLiteral("提醒类型"), kind},
               {QStringLiteral("提醒时间"), time},
               {QStringLiteral("提醒内容"), content}});
    return db.lastInsertId();
}

// Returns the first column of the first row. No row, a null and a text that is not a number all
// come back as 0, so use it where 0 is a clear answer, as with count(*).
qint64 scalar(Db &db, const QString &sql, const Params &params) {
    const Rows r = db.query(sql, params);
    return r.empty() ? 0 : r.first().at(0).toLongLong();
}

QVariant memberValue(Db &db, const QString &card, const QString &column) {
    const Rows r = db.query(QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"),
                            {{QStringLiteral("hykh"), card}});
    return r.empty() ? QVariant() : r.first().value(column);
}

// The package starts unused, with as many lessons left as bought: 10 lessons at 100 give a total
// of 1000. The total is worked out before extra is applied, so a test that overrides 单价 or 数量 has
// to pass a matching 总金额 as well.
qint64 addLessonPackage(Db &db, const QString &card, int lessons, const Params &extra) {
    insertRow(db, QStringLiteral("购买私教"),
              merged({{QStringLiteral("购买日期"), kToday},
                      {QStringLiteral("会员卡号"), card},
                      {QStringLiteral("会员姓名"), QStringLiteral("会员") + card},
                      {QStringLiteral("教练姓名"), QStringLiteral("王教练")},
                      {QStringLiteral("项目名称"), QStringLiteral("瑜伽")},
                      {QStringLiteral("单价"), 100.0},
                      {QStringLiteral("数量"), lessons},
                      {QStringLiteral("剩余数量"), lessons},
                      {QStringLiteral("总金额"), 100.0 * lessons},
                      {QStringLiteral("状态"), QStringLiteral("购买")}},
                     extra));
    return db.lastInsertId();
}

QVariant packageValue(Db &db, qint64 id, const QString &column) {
    const Rows r = db.query(QStringLiteral("select * from [购买私教] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
    return r.empty() ? QVariant() : r.first().value(column);
}

// An unreadable file gives an empty result, while an empty file still gives a hash of 32 bytes, so
// the two can be told apart.
QByteArray digest(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The old limits are saved even when limited is false, because the destructor restores them in
// either case. The limit holds for the whole process, not just for one file.
FileLimit::FileLimit(bool limited, int kib) {
    rlimit now{};
    getrlimit(RLIMIT_FSIZE, &now);
    saved[0] = (long long)now.rlim_cur;
    saved[1] = (long long)now.rlim_max;
    if (!limited) return;
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of ending the process
    // Only the soft limit is lowered: 64 KiB becomes 65536 bytes. The hard limit stays, so the
    // destructor can raise the soft one again without privileges.
    now.rlim_cur = rlim_t(kib) * 1024;
    setrlimit(RLIMIT_FSIZE, &now);
}

FileLimit::~FileLimit() {
    const rlimit was{rlim_t(saved[0]), rlim_t(saved[1])};
    setrlimit(RLIMIT_FSIZE, &was);
}

// Hashes the contents instead of the file's bytes, so two databases with equal rows match even if
// their pages are laid out differently. Tables are taken by name and rows by rowid to give a fixed
// order. A DbError, such as one from opening the file, gives an empty result.
QByteArray rowsDigest(const QString &path, const QString &key) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    try {
        Db d;
        d.openReadOnly(path, key);
        const Rows tables = d.query(QStringLiteral("select name from sqlite_master where type='table' order by name"));
        for (const Row &t : tables.rows) {
            const QString name = t.at(0).toString();
            hash.addData(name.toUtf8());
            // The separator after each value keeps "ab","c" from hashing like "a","bc", and the
            // marker tells a null from an empty text.
            for (const Row &r : d.query(QStringLiteral("select * from ") + sqlName(name) + QStringLiteral(" order by rowid")).rows)
                for (const QVariant &v : r.values()) hash.addData((v.isNull() ? QStringLiteral("<null>") : v.toString()).toUtf8() + '\x1f');
        }
    } catch (const DbError &) {
        return {};
    }
    return hash.result();
}

namespace {
// The file must exist, as no O_CREAT is given. The text goes out in a single write because the
// kernel accepts an id map only as a whole.
bool writeText(const char *path, const QByteArray &text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

// A mount namespace of the child's own: as root directly, otherwise inside a
// user namespace in which the child is root.
bool ownMountNamespace() {
    if (::unshare(CLONE_NEWNS) == 0) return true;
    // The ids are read before the second unshare, since inside the new user namespace they have no
    // mapping yet and would read as the overflow id.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // Without privileges, the kernel refuses a gid_map until setgroups has been denied, so this
    // line comes before the maps.
    writeText("/proc/self/setgroups", "deny");
    // A map of "0 1000 1" makes user 1000 outside appear as root inside, for one id only.
    return writeText("/proc/self/uid_map", QByteArray("0 ") + QByteArray::number(uid) + " 1") &&
           writeText("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(gid) + " 1");
}
}  // namespace

// Runs fill and then fn in a child that has a small tmpfs mounted over the folder, and passes fn's
// text back through a pipe. The parent never sees the mount, which goes away with the child. An
// empty text is a valid result; nullopt means that the pipe, the fork, a mount or the child
// failed. Whatever else fn changes in memory is lost with the child.
std::optional<QString> inOwnFileSystem(const QString &folder, int sizeKiB, bool readOnly,
                                       const std::function<void()> &fill, const std::function<QString()> &fn) {
    QDir().mkpath(folder);
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(fds[0]);
        QByteArray out = "\x01";  // nothing could be mounted
        const QByteArray dir = QFile::encodeName(folder);
        const QByteArray options = "size=" + QByteArray::number(sizeKiB) + "k";
        // Mounts are made private first, as a shared root would otherwise pass the tmpfs on to the
        // namespace the child came from.
        if (ownMountNamespace() && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount("tmpfs", dir.constData(), "tmpfs", 0, options.constData()) == 0) {
            fill();
            // The folder is filled while still writable and only then made read-only. If the
            // remount fails, out keeps its marker and the caller gets nullopt.
            if (!readOnly || ::mount(nullptr, dir.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0)
                out = fn().toUtf8();
        }
        // _exit skips static destructors and exit handlers; a normal exit in the child would
        // remove the template folder the parent still uses.
        const bool ok = ::write(fds[1], out.constData(), size_t(out.size())) == out.size();
        ::_exit(ok ? 0 : 1);
    }
    ::close(fds[1]);
    // The pipe is read to its end before waitpid: a child with more text than the pipe holds would
    // block in write and never exit. The end is seen only because the parent has closed its own
    // write end.
    QByteArray text;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) text.append(buf, int(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text == "\x01") return std::nullopt;
    return QString::fromUtf8(text);
}

qint64 rowsOfCard(Db &db, const QString &table, const QString &card) {
    return scalar(db, QStringLiteral("select count(*) from ") + sqlName(table) + QStringLiteral(" where [会员卡号]=:hykh"),
                  {{QStringLiteral("hykh"), card}});
}

// Keeps the dataset's row order and any duplicates, so a test can compare order and contents at
// once.
QStringList shownValues(const Dataset &ds, const QString &column) {
    QStringList out;
    for (int i = 0; i < ds.rowCount(); ++i) out << ds.row(i).str(column);
    return out;
}

namespace {
// `runs` times, a child runs body(ready) (which writes to ready once it has
// begun and never returns) and is killed after a random delay.
void killChildren(int runs, int maxDelayUs, unsigned seed, const std::function<void(int ready)> &body) {
    // The seed fixes the sequence of delays, though where a kill lands still depends on
    // scheduling.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, maxDelayUs);
    for (int run = 0; run < runs; ++run) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            // An exception must not leave this block, or the child would go on running the
            // parent's test code.
            try {
                body(pipeFds[1]);
            } catch (...) {
            }
            _exit(3);
        }
        close(pipeFds[1]);
        char ready = 0;
        // The delay starts only once the child has reported, so its start-up does not use up the
        // time. If the child ends first, read returns 0 and there is no wait.
        const bool started = read(pipeFds[0], &ready, 1) == 1;
        close(pipeFds[0]);
        if (started) usleep(delayUs(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that returned or threw has exited with a code instead of being killed, which
        // fails the test: the kill would have interrupted nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << WEXITSTATUS(status);
    }
}
}  // namespace

// Each run opens the database afresh in the child, because an SQLite connection must not be
// carried across a fork. What earlier runs committed is still there, while i starts again at 0, so
// step must cope with rows left by a previous run.
void killRepeatedly(const QString &path, const QString &key, int runs, int maxDelayUs, unsigned seed,
                    const std::function<void(Db &, int)> &step) {
    killChildren(runs, maxDelayUs, seed, [&](int ready) {
        Db db;  // the child's own connection
        db.open(path, key);
        if (write(ready, "r", 1) != 1) _exit(2);
        for (int i = 0;; ++i) step(db, i);
    });
}

// For work that opens what it needs by itself; the child reports ready before the first step, so a
// kill can also land during that opening.
void killRepeatedly(int runs, int maxDelayUs, unsigned seed, const std::function<void(int)> &step) {
    killChildren(runs, maxDelayUs, seed, [&](int ready) {
        if (write(ready, "r", 1) != 1) _exit(2);
        for (int i = 0;; ++i) step(i);
    });
}

// Leaves the database as a process that died in mid-transaction would, with its journal beside it.
// The SQL has to change something, since a transaction that only reads creates no journal and the
// last check fails. With onDisk false, a small change may stay in the child's cache and never
// reach the database file.
void cutOffWrite(const QString &path, const QString &key, const QString &sql, bool onDisk) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            Db db;
            db.open(path, key);
            // A cache of a few pages spills the change into the file, which
            // the engine does only once the journal is on disk.
            if (onDisk) db.execScript(QStringLiteral("PRAGMA cache_size=4"));
            db.execScript(QStringLiteral("BEGIN"));
            db.execScript(sql);
            _exit(0);  // no commit, no rollback, the connection left open: the process is gone
        } catch (...) {
            _exit(3);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // A commit or rollback would have cleared the journal away, so its presence shows that the
    // transaction was really cut off.
    ASSERT_TRUE(QFileInfo::exists(Db::journalPath(path)));
}

}  // namespace yoga::test

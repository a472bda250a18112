#include "data/db.h"

#include <cstring>
#include <string>
#include <vector>

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace yoga {

namespace {
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
int number(QStringView s) {
    int n = 0;
    for (QChar c : s) n = n * 10 + (c.unicode() - '0');
    return n;
}
// "yyyy-MM-dd" at the start of the text: the stored form, read without a
// format parser (a day list reads one per member).
bool storedDay(QStringView s, QDate &out) {
    // True means the text has the right shape, not that the day exists: "2024-02-30" gives true
    // with an invalid date, so parseDate returns invalid at once without trying the slower parser.
    // Text after the tenth character, such as a time, is ignored.
    if (s.size() < 10 || s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-')) return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(s[i])) return false;
    out = QDate(number(s.mid(0, 4)), number(s.mid(5, 2)), number(s.mid(8, 2)));  // invalid for 02-30
    return true;
}
// Fills from the right and pads with zeros: value 7 at width 2 writes '7', then '0', giving "07".
// Digits beyond the width are dropped, so the caller has to keep the value within it.
void putDigits(QChar *at, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = QLatin1Char(char('0' + value % 10));
}
}  // namespace

QString isoDay(const QDate &d) {
    // The fixed layout below has room for four year digits, so years outside 1 to 9999 take Qt's
    // formatter. An invalid date gives a null string.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    // Filled with dashes first, so positions 4 and 7 already hold the separators and the three
    // calls write just the digits around them.
    QString out(10, QLatin1Char('-'));
    putDigits(out.data(), d.year(), 4);
    putDigits(out.data() + 5, d.month(), 2);
    putDigits(out.data() + 8, d.day(), 2);
    return out;
}

// The midnight part gives a plain day the same layout as dateTimeText, so the two compare
// correctly as text in SQL.
QString dateText(const QDate &d) { return d.isValid() ? isoDay(d) + QStringLiteral(" 00:00:00") : QString(); }

QString dateTimeText(const QDateTime &dt) {
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QDate parseDate(const QVariant &v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString raw = v.toString();
    QDate d;
    // Tried on the untouched text first, because trimming is needed just for odd input: "
    // 2024-03-05" fails here, as its fifth character is '4', and succeeds after trimmed().
    if (storedDay(raw, d)) return d;
    const QString s = raw.trimmed();
    if (s.size() < 10) return {};
    if (storedDay(s, d)) return d;
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime parseDateTime(const QVariant &v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Text that is not exactly "yyyy-MM-dd HH:mm:ss" falls back to its day at midnight:
    // "2024-03-05" reads as 2024-03-05 00:00:00, and so does "2024-03-05T10:30", whose time is not
    // kept. A QDate value takes this way too.
    if (!dt.isValid()) {
        const QDate d = parseDate(v);
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

int Row::indexOf(const QString &column) const {
    if (!cols) return -1;
    // A linear search without regard to case. When a join returns two columns of the same name,
    // the first one wins; the others can be reached by position.
    for (int i = 0; i < cols->size(); ++i)
        if (cols->at(i).compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Row::value(const QString &column) const {
    const int i = indexOf(column);
    if (i < 0) throw DbError(QStringLiteral("字段不存在：") + column);
    return vals.at(i);
}

const QStringList &Row::columns() const {
    // A default-made row has no name list. The static empty list gives the returned reference
    // something that outlives the call.
    static const QStringList none;
    return cols ? *cols : none;
}

Db::~Db() { close(); }

// Reads the connection's latest error, so it has to be called before another SQLite call on the
// same handle replaces that message. Without a connection the text stands alone.
void Db::fail(const QString &what) {
    QString msg = what;
    if (db) msg += QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
    throw DbError(msg);
}

// Has to come right after the open and before anything touches the file, since SQLCipher derives
// its cipher from this key at the first page access. A wrong key is not noticed here; the probe in
// connect() finds it.
static void applyKey(sqlite3 *db, const QString &key) {
    const QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), k.size());
}

// Works through execScript, so db must be set already. With foreign_keys off, REFERENCES clauses
// in the schema are not enforced by the engine.
void Db::configure() {
    // A closed database must be one complete file: rollback journal, full sync.
    // The connection's own tables stay in memory, never in a file of their own.
    execScript(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF; "
                              "PRAGMA temp_store=MEMORY;"));
}

namespace {
// Why the file or its folder cannot be written; empty when both can. The
// write bits count as well as access(), so that a file marked read-only is
// refused also for a user the system would let write it.
QString writeProblem(const QString &path) {
    const QByteArray file = QFile::encodeName(path);
    // The absolute path is taken so that a bare file name still yields a folder to test.
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray dir = QFile::encodeName(folder);
    struct stat fs {}, ds {};
    if (::stat(file.constData(), &fs) != 0 || ::stat(dir.constData(), &ds) != 0)
        return QStringLiteral("无法读取数据库文件：") + path;
    const mode_t anyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    if (::access(file.constData(), W_OK) != 0 || !(fs.st_mode & anyWrite)) {
        if (errno == EROFS) return QStringLiteral("数据库文件所在的磁盘是只读的，本系统无法写入：") + path;
        return QStringLiteral("数据库文件是只读的，本系统无法写入：") + path;
    }
    // The rollback journal is written beside the file.
    if (::access(dir.constData(), W_OK) != 0 || !(ds.st_mode & anyWrite)) {
        if (errno == EROFS) return QStringLiteral("数据库文件所在的磁盘是只读的，本系统无法写入：") + path;
        return QStringLiteral("数据库文件所在的文件夹不能写入，本系统无法在其中记录修改：") + folder;
    }
    return {};
}
}  // namespace

namespace {
// Why the engine may not read the file: a folder in its place, missing, unreadable.
QString readProblem(const QString &path) {
    const QFileInfo info(path);
    // The folder test comes first because a folder also exists and may be readable, and would
    // otherwise get a less exact message. The last test also catches things that exist but are no
    // regular file, such as a device.
    if (info.isDir()) return QStringLiteral("数据库文件的位置是一个文件夹，不是数据库文件：") + path;
    if (!info.exists()) return QStringLiteral("数据库文件不存在：") + path;
    if (!info.isFile() || !info.isReadable()) return QStringLiteral("无法读取数据库文件：") + path;
    return {};
}
// The throwing form of readProblem, for the read-only ways in, which must not demand write
// permission.
void refuseUnreadable(const QString &path) {
    if (const QString problem = readProblem(path); !problem.isEmpty()) throw DbError(problem);
}
}  // namespace

QString Db::fileProblem(const QString &path) {
    if (const QString problem = readProblem(path); !problem.isEmpty()) return problem;
    return writeProblem(path);
}

// Returns a bare handle that belongs to the caller, who must close it or store it in db; on
// failure the handle is closed here before the throw.
sqlite3 *Db::connect(const QString &path, int flags, const QString &key, const char *probeSql) {
    sqlite3 *h = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so one connection must not be used
    // by two threads at the same time.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails, to carry the message, and
        // it still has to be closed. It is null when memory ran out, and closing null does
        // nothing.
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory");
        sqlite3_close(h);
        throw DbError(QStringLiteral("无法打开数据库：") + msg);
    }
    // Set before the probe, so that the first read already waits for another program's lock.
    sqlite3_busy_timeout(h, busyMs);
    applyKey(h, key);
    // The probe: a wrong key or a foreign file fails on the first read; a file
    // another program holds locked past the timeout says so. On a read-write
    // connection this read is where the engine rolls a hot journal back.
    char *err = nullptr;
    const int probe = sqlite3_exec(h, probeSql, nullptr, nullptr, &err);
    // Taken before the handle is closed. The plain result code would just say read-only; the
    // extended one tells a journal awaiting rollback from other read-only errors.
    const int extended = sqlite3_extended_errcode(h);
    const QString msg = err ? QString::fromUtf8(err) : QString();
    sqlite3_free(err);
    if (probe == SQLITE_OK) return h;
    sqlite3_close(h);
    if (extended == SQLITE_READONLY_ROLLBACK)
        throw DbError(QStringLiteral("数据库文件旁边有没有完成的修改（日志文件），需要先回滚：") + path,
                      DbError::Cause::HotJournal);
    if (probe == SQLITE_BUSY || probe == SQLITE_LOCKED)
        throw DbError(QStringLiteral("数据库文件正被其他程序使用（已锁定），请稍后再试：") + path, DbError::Cause::Locked);
    throw DbError(QStringLiteral("无法打开数据库（密码错误或不是本系统的数据库文件）：") + msg);
}

void Db::open(const QString &path, const QString &key) {
    // The old connection goes first, so a failed open leaves the object closed rather than on the
    // previous file.
    close();
    if (const QString problem = fileProblem(path); !problem.isEmpty()) throw DbError(problem);
    sqlite3 *h = connect(path, SQLITE_OPEN_READWRITE, key);
    // Until db is set below, close() knows nothing of this handle, so each refusal must close it
    // itself.
    auto refuse = [h](const QString &text) {
        sqlite3_close(h);
        throw DbError(text);
    };
    // SQLite may quietly fall back to a read-only connection when the system denies writing, so a
    // successful open does not prove that the file can be written.
    if (sqlite3_db_readonly(h, "main") == 1) refuse(QStringLiteral("数据库文件是只读的，本系统无法写入：") + path);
    try {
        checkTables(h);
    } catch (const DbError &e) {
        refuse(e.text);
    }
    // configure(), createConnectionTables() and registerFunction() work on db, so it is set before
    // them. From here on close() owns the handle, and the catch below relies on that.
    db = h;
    filePath = path;
    try {
        // Must precede the connection tables: changing temp_store makes SQLite drop the temporary
        // tables that exist.
        configure();
        createConnectionTables();
        // SQL functions belong to a connection, not to the file, so they are registered anew on
        // each open.
        for (const auto &f : functions) registerFunction(f.first);
    } catch (...) {
        close();
        throw;
    }
}

// Leaves out configure(), the connection tables and the registration of functions defined earlier,
// so SQL that needs one of those does not work on such a connection as it does after open(). The
// expected tables are still checked.
void Db::openReadOnly(const QString &path, const QString &key) {
    close();
    refuseUnreadable(path);
    sqlite3 *h = connect(path, SQLITE_OPEN_READONLY, key);
    try {
        checkTables(h);
    } catch (const DbError &) {
        sqlite3_close(h);
        throw;
    }
    db = h;
    filePath = path;
}

QString Db::journalPath(const QString &path) { return path + QStringLiteral("-journal"); }

bool Db::hotJournal(const QString &path) {
    if (!QFileInfo::exists(journalPath(path))) return false;
    // The engine checks for a hot journal before it reads the file, and a
    // read-only connection may not roll one back: it says so instead. No key
    // is needed to be told.
    Db probe;
    try {
        // The probe is a Db of its own: it has the default busy timeout, not the caller's, and
        // expects no tables. It closes when it leaves scope.
        probe.openReadOnly(path, QString());
    } catch (const DbError &e) {
        // Other failures, such as a lock or an unreadable page, count as no hot journal.
        return e.cause == DbError::Cause::HotJournal;
    }
    return false;
}

// A text does not always mean a wrong key: a missing file or a lock held past the timeout is
// reported here too. The temporary Db never takes over the handle from connect(), so it is closed
// explicitly.
QString Db::keyProblem(const QString &path, const QString &key) {
    try {
        refuseUnreadable(path);
        // The header's own value: read from the first page alone, without the schema.
        sqlite3_close(Db().connect(path, SQLITE_OPEN_READONLY, key, "PRAGMA user_version;"));
    } catch (const DbError &e) {
        return e.text;
    }
    return {};
}

void Db::settleJournal() {
    // Within a transaction SQLite does not change the journal mode, so nothing is tried.
    // inTransaction() is also true inside a Transaction guard.
    if (!db || inTransaction()) return;
    // Leaving PERSIST for DELETE the engine deletes the journal, under its
    // write lock and after its read lock has rolled a hot one back.
    execScript(QStringLiteral("PRAGMA journal_mode=PERSIST; PRAGMA journal_mode=DELETE;"));
}

// Takes the handle as an argument and steps its own statement because it runs before db is set,
// when query() would refuse to work.
void Db::checkTables(sqlite3 *h) {
    if (expected.isEmpty()) return;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st, nullptr) != SQLITE_OK)
        throw DbError(QStringLiteral("无法读取数据库的数据表：") + QString::fromUtf8(sqlite3_errmsg(h)));
    QStringList present;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        present << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    // The loop also ends on an error, and a list cut short would make tables look missing, so
    // anything but a normal end is reported as a read failure.
    if (rc != SQLITE_DONE) throw DbError(QStringLiteral("无法读取数据库的数据表：") + QString::fromUtf8(sqlite3_errmsg(h)));
    QStringList missing;
    for (const QString &t : expected)
        if (!present.contains(t, Qt::CaseInsensitive)) missing << QStringLiteral("[") + t + QStringLiteral("]");
    if (missing.isEmpty()) return;
    // With A, B and C expected and just C absent, the error names [C]; with all three absent the
    // file is taken for an empty or foreign one. If a single table is expected, its absence gives
    // this message too.
    if (missing.size() == expected.size())
        throw DbError(QStringLiteral("数据库文件是空的，或不是本系统的数据库文件：") + QString::fromLocal8Bit(sqlite3_db_filename(h, "main")));
    throw DbError(QStringLiteral("数据库文件缺少数据表：") + missing.join(QStringLiteral("、")));
}

// Replaces the earlier list. On an open connection the tables are rebuilt at once, which empties
// those already filled; otherwise open() builds them.
void Db::keepInConnection(const QStringList &tables) {
    connectionTables = tables;
    if (db) createConnectionTables();
}

void Db::createConnectionTables() {
    for (const QString &t : connectionTables) {
        // sqlite_master lists the stored tables of the main file, while temporary ones are listed
        // elsewhere, so this finds the stored definition even when a shadow of the same name
        // exists. The name must be spelled as stored, since = compares case.
        const Rows r = query(QStringLiteral("select [sql] from sqlite_master where type='table' and name=:name"),
                             {{QStringLiteral("name"), t}});
        const QString ddl = r.empty() ? QString() : r.first().str(QStringLiteral("sql"));
        const QString head = QStringLiteral("CREATE TABLE ");
        // The fixed prefix is swapped for the temporary form: "CREATE TABLE [T] (a TEXT)" loses
        // its first 13 characters and becomes "CREATE TEMP TABLE [T] (a TEXT)". A table not found
        // leaves the text empty and ends here. Separate indexes are not copied.
        if (!ddl.startsWith(head, Qt::CaseInsensitive)) throw DbError(QStringLiteral("数据库文件缺少数据表：[") + t + QStringLiteral("]"));
        // The stored table's own definition, so the columns and their types stay the same.
        execScript(QStringLiteral("DROP TABLE IF EXISTS temp.[") + t + QStringLiteral("]; CREATE TEMP TABLE ") +
                   ddl.mid(head.size()));
    }
}

void Db::create(const QString &path, const QString &key) {
    close();
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("文件已存在：") + path);
    // Made here first, readable by the owner only; SQLite keeps the mode.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // O_EXCL makes this fail if the file appeared after the check above, so an existing file is
    // not taken over.
    if (fd < 0) throw DbError(QStringLiteral("无法创建数据库：") + path + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(errno)));
    ::close(fd);
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString();
        sqlite3_close(h);
        // The empty file was made by this call, so it is removed again and a second attempt does
        // not stop at "already exists".
        QFile::remove(path);
        throw DbError(QStringLiteral("无法创建数据库：") + msg);
    }
    sqlite3_busy_timeout(h, busyMs);
    // The key must be in place before the first page is written, or that page would not be
    // encrypted with it.
    applyKey(h, key);
    db = h;
    filePath = path;
    // The new file has no tables yet, so no connection tables are built, and functions defined
    // earlier are not registered here; both happen in open().
    configure();
}

// Afterwards a cursor reports its end and next() returns nothing, while cached texts are simply
// compiled again when used. Dropping the cursor's db pointer keeps its destructor from reaching
// into a connection that may be gone.
void Db::finishStatements() {
    for (Cursor *c : cursors) {
        c->finish();
        c->db = nullptr;  // a dataset may outlive the connection
    }
    cursors.clear();
    for (auto &[sql, st] : cache) sqlite3_finalize(st);
    cache.clear();
}

void Db::close() {
    // Must come before sqlite3_close, which refuses to close a connection that still has
    // unfinalised statements.
    finishStatements();
    // Both caches describe the schema of the file being closed; the next file may declare its
    // columns otherwise. The file path is kept, so path() still names the last file.
    resultDates.clear();
    tableDates.clear();
    if (db) sqlite3_close(db);
    db = nullptr;
}

// Answers come from the cache until close(), so a table altered in the meantime keeps its earlier
// answer. Asking also resets the cached statement of that text.
QVector<bool> Db::dateColumns(const QString &sql) {
    const std::string key = sql.toStdString();
    if (auto it = resultDates.find(key); it != resultDates.end()) return it->second;
    QVector<bool> dates = dateColumns(prepare(sql));
    resultDates.emplace(key, dates);
    return dates;
}

QVector<bool> Db::dateColumns(sqlite3_stmt *st) {
    QVector<bool> out(sqlite3_column_count(st));
    // The origin names lead to the table column behind a result column, so an alias does not
    // matter: "select d as x" is judged by d.
    for (int i = 0; i < out.size(); ++i)
        out[i] = isDateColumn(sqlite3_column_database_name(st, i), sqlite3_column_table_name(st, i),
                              sqlite3_column_origin_name(st, i));
    return out;
}

bool Db::isDateColumn(const char *database, const char *table, const char *column) {
    if (!database || !table || !column) return false;  // an expression
    const QString db = QString::fromUtf8(database), name = QString::fromUtf8(table);
    // The database is part of the key because a connection table in temp can carry the same name
    // as the stored one in main.
    const QString key = db + QLatin1Char('.') + name;
    auto it = tableDates.find(key);
    if (it == tableDates.end()) {
        QStringList dates;
        const auto quoted = [](QString id) { return QLatin1Char('"') + id.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); };
        for (const Row &c : query(QStringLiteral("pragma ") + quoted(db) + QStringLiteral(".table_info(") + quoted(name) +
                                  QLatin1Char(')'))
                 .rows)
            if (c.str(QStringLiteral("type")).compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0 &&
                c.integer(QStringLiteral("notnull")) == 0 && c.isNull(QStringLiteral("dflt_value")) &&
                c.integer(QStringLiteral("pk")) == 0)
                dates << c.str(QStringLiteral("name"));
        it = tableDates.emplace(key, dates).first;
    }
    return it->second.contains(QString::fromUtf8(column));
}

// The cache owns the statement: callers reset it but must not finalise it. Two uses of the same
// text share one statement, so the first must be finished before the second begins. Only the first
// statement in the text is compiled; several need execScript().
sqlite3_stmt *Db::prepare(const QString &sql) {
    if (!db) throw DbError(QStringLiteral("数据库未连接"));
    const QByteArray utf8 = sql.toUtf8();
    const std::string keyText(utf8.constData(), utf8.size());
    if (auto it = cache.find(keyText); it != cache.end()) {
        sqlite3_reset(it->second);
        // Without this, a parameter left out of the next call would keep the previous call's
        // value; now it reads as Null.
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), utf8.size(), &st, nullptr) != SQLITE_OK)
        fail(QStringLiteral("SQL错误：") + sql);
    // Entries stay until finishStatements(), so values belong in parameters: putting them into the
    // text would add a statement per value.
    cache.emplace(keyText, st);
    return st;
}

void Db::bind(sqlite3_stmt *st, const Params &params, const QString &sql) {
    for (const Param &p : params) {
        const QByteArray name = (QStringLiteral(":") + p.name).toUtf8();
        const int idx = sqlite3_bind_parameter_index(st, name.constData());
        if (idx == 0) continue;  // a parameter the statement does not use
        const QVariant &v = p.value;
        int rc = SQLITE_OK;
        // A null QString is let through to the text case and stored as empty text, not Null. To
        // store Null, pass an invalid QVariant or a null value of another type.
        if (v.isNull() && v.typeId() != QMetaType::QString) {
            rc = sqlite3_bind_null(st, idx);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
                // True is stored as -1, whereas callFunction returns 1 to SQL. Row::boolean tests
                // for non-zero and accepts both, but SQL comparing with = 1 would miss stored
                // values.
                rc = sqlite3_bind_int(st, idx, v.toBool() ? -1 : 0);
                break;
            case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
            case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::Short:
                rc = sqlite3_bind_int64(st, idx, v.toLongLong());
                break;
            case QMetaType::Double: case QMetaType::Float:
                rc = sqlite3_bind_double(st, idx, v.toDouble());
                break;
            case QMetaType::QDate: {
                const QByteArray t = dateText(v.toDate()).toUtf8();
                // TRANSIENT makes SQLite copy the bytes, which is needed because t is destroyed at
                // the end of this case, before the statement is stepped.
                rc = v.toDate().isValid() ? sqlite3_bind_text(st, idx, t.constData(), t.size(), SQLITE_TRANSIENT)
                                          : sqlite3_bind_null(st, idx);
                break;
            }
            case QMetaType::QDateTime: {
                const QByteArray t = dateTimeText(v.toDateTime()).toUtf8();
                rc = v.toDateTime().isValid() ? sqlite3_bind_text(st, idx, t.constData(), t.size(), SQLITE_TRANSIENT)
                                              : sqlite3_bind_null(st, idx);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(st, idx, t.constData(), t.size(), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) fail(QStringLiteral("参数错误：") + p.name + QStringLiteral(" in ") + sql);
    }
}

// Goes by the type of the value in this row, not by the column's declaration, so one column may
// yield different variant types. Blob and text are copied because SQLite's buffers last only until
// the next step.
static QVariant columnValue(sqlite3_stmt *st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL: return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                          sqlite3_column_bytes(st, i)));
    }
}

namespace {
// A long result repeats its texts down a column (the operator, the kind of
// payment, an empty remark): a text equal to the one above it shares that
// row's string instead of being converted again. A column whose texts keep
// changing (dates, card numbers) soon stops being compared.
class ColumnTexts {
public:
    explicit ColumnTexts(int n) : last(size_t(n)) {}
    QVariant value(sqlite3_stmt *st, int i) {
        // Asked before the text is fetched, since fetching a number as text makes SQLite convert
        // it.
        const int type = sqlite3_column_type(st, i);
        if (type == SQLITE_NULL) return QVariant();
        if (type != SQLITE_TEXT) return columnValue(st, i);
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        const size_t size = size_t(sqlite3_column_bytes(st, i));
        Last &l = last[size_t(i)];
        // Sixteen texts without a repeat end the comparing, so the seventeenth is converted
        // directly. A single repeat before that keeps the column compared to the end. Only the
        // text kept last counts: A, B, A, B never repeats.
        if (l.hits == 0 && l.misses >= kTrials) return QVariant(QString::fromUtf8(text, qsizetype(size)));
        if (l.held && l.bytes.size() == size && std::memcmp(l.bytes.data(), text, size) == 0) {
            ++l.hits;
            // QString shares its data on copying, so this row refers to the same characters as the
            // one before.
            return QVariant(l.text);
        }
        ++l.misses;
        l.bytes.assign(text, size);  // the buffer is reused: no allocation once it is large enough
        l.text = QString::fromUtf8(text, qsizetype(size));
        l.held = true;
        return QVariant(l.text);
    }

private:
    static constexpr int kTrials = 16;
    struct Last {
        std::string bytes;
        QString text;
        int hits = 0, misses = 0;
        // Tells an untouched entry from one holding empty text. Otherwise a first empty cell would
        // match the empty buffer and return the null QString, which Row::isNull would take for
        // Null.
        bool held = false;
    };
    std::vector<Last> last;
};
}  // namespace

// Reads the whole result into memory and resets the statement before returning, so the rows stay
// valid whatever runs next. For long lists Cursor reads in portions.
Rows Db::query(const QString &sql, const Params &params) {
    sqlite3_stmt *st = prepare(sql);
    bind(st, params, sql);
    Rows out;
    const int n = sqlite3_column_count(st);
    auto cols = std::make_shared<QStringList>();
    for (int i = 0; i < n; ++i) cols->append(QString::fromUtf8(sqlite3_column_name(st, i)));
    out.columns = cols;
    ColumnTexts texts(n);
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            // Reset here so that the cached statement does not stay active after the throw.
            // Resetting reports the failed step's error again, so fail() still finds the message.
            sqlite3_reset(st);
            fail(QStringLiteral("SQL错误：") + sql);
        }
        QVector<QVariant> vals(n);
        QVariant *cell = vals.data();
        for (int i = 0; i < n; ++i) cell[i] = texts.value(st, i);
        out.rows.append(Row(cols, std::move(vals)));
    }
    sqlite3_reset(st);
    return out;
}

Cursor::Cursor(Db &d, const QString &text, const Params &params) : db(&d), sql(text) {
    if (!d.db) throw DbError(QStringLiteral("数据库未连接"));
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(d.db, utf8.constData(), utf8.size(), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        st = nullptr;
        d.fail(QStringLiteral("SQL错误：") + sql);
    }
    try {
        d.bind(st, params, sql);
        dates = d.dateColumns(st);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the statement has to be finalised
        // here, or the connection could not close.
        finish();
        throw;
    }
    const int n = sqlite3_column_count(st);
    auto names = std::make_shared<QStringList>();
    for (int i = 0; i < n; ++i) names->append(QString::fromUtf8(sqlite3_column_name(st, i)));
    cols = names;
    // Registered last, once nothing more can fail in between, so that the set does not keep a
    // pointer to a cursor whose construction was given up.
    d.cursors.insert(this);
}

Cursor::~Cursor() {
    finish();
    if (db) db->cursors.erase(this);
}

// May be called repeatedly. The null statement it leaves is what atEnd() tests.
void Cursor::finish() {
    if (st) sqlite3_finalize(st);
    st = nullptr;
}

QVector<Row> Cursor::next(int n) {
    QVector<Row> out;
    if (!st) return out;
    const int width = cols->size();
    // The cap lets a caller pass a very large n for "the rest" without reserving memory for it in
    // advance.
    out.reserve(qMin(n, 1024));
    // Made anew per call, so texts are shared within one batch but not across batches.
    ColumnTexts texts(width);
    while (out.size() < n) {
        const int rc = sqlite3_step(st);
        // The end shows only when a step finds no row. With 20 rows read by tens, the second call
        // returns 10 and atEnd() is still false; the third returns none and ends the cursor.
        if (rc == SQLITE_DONE) {
            finish();
            break;
        }
        if (rc != SQLITE_ROW) {
            // The message is built before finish(), while the error still belongs to this
            // statement. After the throw the cursor is at its end and cannot be resumed.
            const QString msg = QStringLiteral("SQL错误：") + sql + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db->db));
            finish();
            throw DbError(msg);
        }
        QVector<QVariant> vals(width);
        QVariant *cell = vals.data();
        for (int i = 0; i < width; ++i) cell[i] = texts.value(st, i);
        out.append(Row(cols, std::move(vals)));
    }
    return out;
}

int Db::exec(const QString &sql, const Params &params) {
    sqlite3_stmt *st = prepare(sql);
    bind(st, params, sql);
    int rc;
    // Steps to the end and discards rows, so a statement that returns some still runs completely.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) fail(QStringLiteral("SQL错误：") + sql);
    // SQLite counts the latest INSERT, UPDATE or DELETE. After another kind of statement, such as
    // CREATE TABLE, this is still the count of an earlier one.
    return sqlite3_changes(db);
}

// Stops at the first failing statement; the ones before it keep their effect unless a surrounding
// Transaction rolls them back. Nothing here enters the statement cache.
void Db::execScript(const QString &sql) {
    if (!db) throw DbError(QStringLiteral("数据库未连接"));
    char *err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        throw DbError(QStringLiteral("SQL错误：") + msg);
    }
}

// The header passes the arguments as void ** so that it need not know sqlite3_value; the real type
// is restored here. The index is not checked, so callers stay below size().
static sqlite3_value *arg(void **v, int i) { return static_cast<sqlite3_value *>(v[i]); }

bool SqlArgs::isNull(int i) const { return sqlite3_value_type(arg(v, i)) == SQLITE_NULL; }

QString SqlArgs::text(int i) const {
    const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(arg(v, i)));
    return t ? QString::fromUtf8(t, sqlite3_value_bytes(arg(v, i))) : QString();
}

qint64 SqlArgs::integer(int i) const { return sqlite3_value_int64(arg(v, i)); }

namespace {
void callFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    // The pointer that registerFunction handed to SQLite, leading back to the C++ function.
    const auto *fn = static_cast<const SqlFunction *>(sqlite3_user_data(ctx));
    try {
        const QVariant r = (*fn)(SqlArgs(reinterpret_cast<void **>(argv), argc));
        switch (r.typeId()) {
        case QMetaType::UnknownType: sqlite3_result_null(ctx); break;
        case QMetaType::Bool: sqlite3_result_int(ctx, r.toBool() ? 1 : 0); break;
        case QMetaType::Int: case QMetaType::LongLong: sqlite3_result_int64(ctx, r.toLongLong()); break;
        case QMetaType::Double: sqlite3_result_double(ctx, r.toDouble()); break;
        default: {
            // A null QString becomes Null here, unlike in bind(), where it is stored as empty
            // text. Types not listed above arrive as their text: a QDate comes out as
            // "2024-03-05", without the midnight part that bind() adds.
            if (r.isNull()) {
                sqlite3_result_null(ctx);
                break;
            }
            const QByteArray t = r.toString().toUtf8();
            sqlite3_result_text(ctx, t.constData(), t.size(), SQLITE_TRANSIENT);
        }
        }
    } catch (const std::exception &e) {
        // An exception must not pass through SQLite's C code. As an SQL error it makes the running
        // statement fail, and query() or exec() then throws a DbError with this text.
        sqlite3_result_error(ctx, e.what(), -1);
    }
}
}  // namespace

void Db::defineFunction(const QString &name, int argCount, SqlFunction fn) {
    // SQLite keeps the bare address of the function, so the object lives on the heap and has to
    // last as long as the connection; the destructor calls close() before the map goes.
    functions[name] = Function{argCount, std::make_shared<SqlFunction>(std::move(fn))};
    if (db) registerFunction(name);
}

void Db::registerFunction(const QString &name) {
    const Function &f = functions.at(name);
    const int rc = sqlite3_create_function_v2(db, name.toUtf8().constData(), f.argCount,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC, f.fn.get(), callFunction, nullptr,
                                              nullptr, nullptr);
    if (rc != SQLITE_OK) fail(QStringLiteral("无法定义函数：") + name);
}

qint64 Db::lastInsertId() const { return db ? sqlite3_last_insert_rowid(db) : 0; }

// SQLite leaves autocommit mode at BEGIN and also at an outermost savepoint, so this covers both.
bool Db::inTransaction() const { return db && sqlite3_get_autocommit(db) == 0; }

static int savepointCounter = 0;

// The counter gives each guard its own savepoint name, so a nested guard releases or rolls back
// its own level and not its caller's. The outermost savepoint also starts the transaction.
Transaction::Transaction(Db &d) : db(d), name(QStringLiteral("action%1").arg(++savepointCounter)) {
    db.execScript(QStringLiteral("SAVEPOINT ") + name);
}

Transaction::~Transaction() {
    if (done || !db.isOpen()) return;
    try {
        // ROLLBACK TO undoes the changes but leaves the savepoint standing; RELEASE removes it
        // and, at the outermost level, ends the transaction. Errors are swallowed because the
        // destructor may run while another exception is on its way.
        db.execScript(QStringLiteral("ROLLBACK TO ") + name + QStringLiteral("; RELEASE ") + name);
    } catch (...) {
    }
}

void Transaction::commit() {
    // Releasing an inner savepoint just merges its changes into the outer one: if action1 holds
    // action2 and is later rolled back, action2's committed work goes too. The outermost release
    // writes to the file.
    db.execScript(QStringLiteral("RELEASE ") + name);
    // Set only after the release succeeded: if that throws, for instance on a lock, the destructor
    // still rolls back.
    done = true;
}

}  // namespace yoga

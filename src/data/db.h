#pragma once
// A thin layer over the SQLCipher C API: one connection, prepared statements
// with named parameters, typed binding, and a transaction guard.

#include "data/dates.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace yoga {
class Cursor;

class DbError : public std::runtime_error {
public:
    // Why an open failed, where a caller acts on it.
    enum class Cause {
        Other,
        Locked,      // another program held its lock past the busy timeout
        HotJournal,  // a read-only open found a journal beside the file that must be rolled back first
    };
    explicit DbError(const QString &message, Cause why = Cause::Other)
        : std::runtime_error(message.toStdString()), text(message), cause(why) {}
    QString text;
    Cause cause;
};

// A parameter value. QDate binds as "yyyy-MM-dd 00:00:00", QDateTime as
// "yyyy-MM-dd HH:mm:ss", bool as -1/0, a null QVariant as Null.
struct Param {
    QString name;  // without the leading ':'
    QVariant value;
};
using Params = QVector<Param>;

// The one stored form of dates and times (the days it holds: data/dates.h).
QString dateText(const QDate &d);
QString isoDay(const QDate &d);  // "yyyy-MM-dd", empty when invalid
QString dateTimeText(const QDateTime &dt);
QDate parseDate(const QVariant &v);          // invalid when Null or unparsable
QDateTime parseDateTime(const QVariant &v);  // invalid when Null or unparsable

// One row read from a statement: values by position, names shared.
class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> columns, QVector<QVariant> values)
        : cols(std::move(columns)), vals(std::move(values)) {}

    int size() const { return vals.size(); }
    int indexOf(const QString &column) const;
    const QVariant &at(int i) const { return vals.at(i); }
    QVariant value(const QString &column) const;  // throws DbError on an unknown column
    bool isNull(const QString &column) const { return value(column).isNull(); }
    // Null reads as empty or 0.
    QString str(const QString &column) const { return value(column).toString(); }
    qint64 integer(const QString &column) const { return value(column).toLongLong(); }
    double real(const QString &column) const { return value(column).toDouble(); }
    bool boolean(const QString &column) const { return value(column).toLongLong() != 0; }
    QDate date(const QString &column) const { return parseDate(value(column)); }
    QDateTime dateTime(const QString &column) const { return parseDateTime(value(column)); }
    const QStringList &columns() const;
    const QVector<QVariant> &values() const { return vals; }
    QVector<QVariant> &values() { return vals; }

private:
    std::shared_ptr<const QStringList> cols;
    QVector<QVariant> vals;
};

struct Rows {
    std::shared_ptr<const QStringList> columns = std::make_shared<QStringList>();
    QVector<Row> rows;
    bool empty() const { return rows.isEmpty(); }
    int size() const { return rows.size(); }
    const Row &first() const { return rows.first(); }
};

// The arguments of a function that SQL calls (Db::defineFunction).
class SqlArgs {
public:
    SqlArgs(void **values, int count) : v(values), n(count) {}  // sqlite3_value **
    int size() const { return n; }
    bool isNull(int i) const;
    QString text(int i) const;  // Null reads as empty
    qint64 integer(int i) const;

private:
    void **v;
    int n;
};
// Returns the value SQL sees: Null, an integer (bool as 1/0), a real or text.
using SqlFunction = std::function<QVariant(const SqlArgs &)>;

class Db {
public:
    Db() = default;
    ~Db();
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;

    // Opens an existing file with its key and reads from it once, so that a
    // wrong key or a file that is no database fails here; refuses a folder,
    // a file or folder it cannot write, and a file that lacks an expected
    // table; waits busyTimeout for another program's lock. Throws DbError
    // with the reason, and leaves the file as it was.
    void open(const QString &path, const QString &key);
    // Creates a new, empty, keyed file readable by its owner only (refuses an
    // existing one).
    void create(const QString &path, const QString &key);
    // Opens a file only to be read (a backup to restore, perhaps on a
    // read-only disk) and reads from it once, as open() does; nothing is
    // written, not even a journal's rollback: a journal beside the file that
    // the engine would roll back fails the open with Cause::HotJournal.
    void openReadOnly(const QString &path, const QString &key);

    // Why open() would refuse the file before the engine reads it (a folder
    // in its place, missing, unreadable, a file or folder it cannot write);
    // empty when none.
    static QString fileProblem(const QString &path);
    // The rollback journal of a database file: "-journal" beside it.
    static QString journalPath(const QString &path);
    // Whether the engine would roll the journal beside the file back into it
    // at its next read (a write cut off after its journal reached the disk),
    // asked of the engine on a read-only connection, which changes nothing.
    // False also when there is no journal, when the engine ignores it (never
    // synced, zeroed, the file empty) and while another connection is writing.
    static bool hotJournal(const QString &path);
    // Why the key does not open the file's first page (which holds what the
    // key is derived with), as open() words it; empty when it does. Nothing
    // else of the file is read: it may be a file cut off in a write.
    static QString keyProblem(const QString &path, const QString &key);
    // The journal beside the open file settled by the engine itself: a hot
    // one rolled back, one the engine ignores deleted under its write lock
    // (so never while another connection writes). Outside a transaction only.
    void settleJournal();

    // Kept over every reopening of this connection:
    // the tables open() requires (the missing ones are named in its error);
    void expectTables(const QStringList &tables) { expected = tables; }
    // tables that live in the connection, shadowing the stored table of the
    // same name (same columns), so that filling them never touches the file;
    void keepInConnection(const QStringList &tables);
    // functions SQL may call.
    void defineFunction(const QString &name, int argCount, SqlFunction fn);
    bool hasFunction(const QString &name) const { return functions.count(name) > 0; }
    // How long a statement waits for another program's lock before failing.
    void setBusyTimeout(int ms) { busyMs = ms; }
    static constexpr int kBusyTimeoutMs = 5000;
    void close();
    // Ends every statement of the connection, the cached ones and the
    // cursors, and keeps it open: a statement that works on the whole file
    // (VACUUM) runs only with none left.
    void finishStatements();
    bool isOpen() const { return db != nullptr; }
    QString path() const { return filePath; }

    Rows query(const QString &sql, const Params &params = {});
    // Runs one statement; returns the number of rows it changed.
    int exec(const QString &sql, const Params &params = {});
    // Runs a script of statements without parameters (schema, seed).
    void execScript(const QString &sql);
    qint64 lastInsertId() const;
    bool inTransaction() const;
    // Which columns of a statement's result are date columns: each read
    // straight from a table column declared as the schema declares dates
    // and times (TEXT that may be Null, without a default); an expression
    // is none. Kept per statement text while the connection is open.
    QVector<bool> dateColumns(const QString &sql);

    sqlite3 *handle() const { return db; }

private:
    friend class Cursor;
    sqlite3_stmt *prepare(const QString &sql);
    void bind(sqlite3_stmt *st, const Params &params, const QString &sql);
    [[noreturn]] void fail(const QString &what);
    // A connection that has read once with the key (read-write or read-only
    // by the flags); throws DbError with the reason.
    sqlite3 *connect(const QString &path, int flags, const QString &key,
                     const char *probeSql = "SELECT count(*) FROM sqlite_master;");
    void configure();
    void checkTables(sqlite3 *h);
    void createConnectionTables();
    void registerFunction(const QString &name);
    QVector<bool> dateColumns(sqlite3_stmt *st);
    bool isDateColumn(const char *database, const char *table, const char *column);

    sqlite3 *db = nullptr;
    QString filePath;
    std::unordered_map<std::string, sqlite3_stmt *> cache;
    QStringList expected, connectionTables;
    struct Function {
        int argCount;
        std::shared_ptr<SqlFunction> fn;
    };
    std::map<QString, Function> functions;
    int busyMs = kBusyTimeoutMs;
    std::unordered_set<Cursor *> cursors;  // ended when the connection closes
    std::unordered_map<std::string, QVector<bool>> resultDates;  // by statement text
    std::map<QString, QStringList> tableDates;                   // "database.table": its date columns
};

// A statement read a few rows at a time, for a long list shown as it
// scrolls. It has its own statement, not the cache's, so that other queries
// run while it is open; it is finalised with the cursor.
class Cursor {
public:
    Cursor(Db &db, const QString &sql, const Params &params = {});
    ~Cursor();
    Cursor(const Cursor &) = delete;
    Cursor &operator=(const Cursor &) = delete;

    const std::shared_ptr<const QStringList> &columns() const { return cols; }
    const QVector<bool> &dateColumns() const { return dates; }  // as Db::dateColumns
    // Up to n more rows; fewer, or none, at the end (also once the
    // connection has closed). Throws DbError.
    QVector<Row> next(int n);
    bool atEnd() const { return st == nullptr; }

private:
    friend class Db;
    void finish();
    Db *db;  // none once the connection has closed
    QString sql;
    sqlite3_stmt *st = nullptr;
    std::shared_ptr<const QStringList> cols;
    QVector<bool> dates;
};

// One operator action: commits on commit(), rolls back when left without it.
// Nests through savepoints, so a rule that opens its own guard can run
// inside a caller's.
class Transaction {
public:
    explicit Transaction(Db &db);
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Db &db;
    QString name;
    bool done = false;
};

}  // namespace yoga

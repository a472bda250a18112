#include "data/db.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>

namespace yoga {

QString dateText(const QDate &d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00") : QString();
}

QString dateTimeText(const QDateTime &dt) {
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QDate parseDate(const QVariant &v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    if (s.size() < 10) return {};
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime parseDateTime(const QVariant &v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = parseDate(v);
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

int Row::indexOf(const QString &column) const {
    if (!cols) return -1;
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
    static const QStringList none;
    return cols ? *cols : none;
}

Db::~Db() { close(); }

void Db::fail(const QString &what) {
    QString msg = what;
    if (db) msg += QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
    throw DbError(msg);
}

static void applyKey(sqlite3 *db, const QString &key) {
    const QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), k.size());
}

void Db::configure() {
    // A closed database must be one complete file: rollback journal, full sync.
    execScript(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;"));
}

void Db::open(const QString &path, const QString &key) {
    close();
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("数据库文件不存在：") + path);
    sqlite3 *h = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory");
        sqlite3_close(h);
        throw DbError(QStringLiteral("无法打开数据库：") + msg);
    }
    applyKey(h, key);
    // The probe: a wrong key or a foreign file fails on the first read.
    char *err = nullptr;
    if (sqlite3_exec(h, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        sqlite3_close(h);
        throw DbError(QStringLiteral("无法打开数据库（密码错误或不是本系统的数据库文件）：") + msg);
    }
    db = h;
    filePath = path;
    configure();
}

void Db::create(const QString &path, const QString &key) {
    close();
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("文件已存在：") + path);
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString();
        sqlite3_close(h);
        throw DbError(QStringLiteral("无法创建数据库：") + msg);
    }
    applyKey(h, key);
    db = h;
    filePath = path;
    configure();
}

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
    finishStatements();
    if (db) sqlite3_close(db);
    db = nullptr;
}

sqlite3_stmt *Db::prepare(const QString &sql) {
    if (!db) throw DbError(QStringLiteral("数据库未连接"));
    const QByteArray utf8 = sql.toUtf8();
    const std::string keyText(utf8.constData(), utf8.size());
    if (auto it = cache.find(keyText); it != cache.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), utf8.size(), &st, nullptr) != SQLITE_OK)
        fail(QStringLiteral("SQL错误：") + sql);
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
        if (v.isNull() && v.typeId() != QMetaType::QString) {
            rc = sqlite3_bind_null(st, idx);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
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

Rows Db::query(const QString &sql, const Params &params) {
    sqlite3_stmt *st = prepare(sql);
    bind(st, params, sql);
    Rows out;
    const int n = sqlite3_column_count(st);
    auto cols = std::make_shared<QStringList>();
    for (int i = 0; i < n; ++i) cols->append(QString::fromUtf8(sqlite3_column_name(st, i)));
    out.columns = cols;
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            sqlite3_reset(st);
            fail(QStringLiteral("SQL错误：") + sql);
        }
        QVector<QVariant> vals(n);
        for (int i = 0; i < n; ++i) vals[i] = columnValue(st, i);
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
    } catch (...) {
        finish();
        throw;
    }
    const int n = sqlite3_column_count(st);
    auto names = std::make_shared<QStringList>();
    for (int i = 0; i < n; ++i) names->append(QString::fromUtf8(sqlite3_column_name(st, i)));
    cols = names;
    d.cursors.insert(this);
}

Cursor::~Cursor() {
    finish();
    if (db) db->cursors.erase(this);
}

void Cursor::finish() {
    if (st) sqlite3_finalize(st);
    st = nullptr;
}

QVector<Row> Cursor::next(int n) {
    QVector<Row> out;
    if (!st) return out;
    const int width = cols->size();
    out.reserve(qMin(n, 1024));
    while (out.size() < n) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) {
            finish();
            break;
        }
        if (rc != SQLITE_ROW) {
            const QString msg = QStringLiteral("SQL错误：") + sql + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db->db));
            finish();
            throw DbError(msg);
        }
        QVector<QVariant> vals(width);
        for (int i = 0; i < width; ++i) vals[i] = columnValue(st, i);
        out.append(Row(cols, std::move(vals)));
    }
    return out;
}

int Db::exec(const QString &sql, const Params &params) {
    sqlite3_stmt *st = prepare(sql);
    bind(st, params, sql);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) fail(QStringLiteral("SQL错误：") + sql);
    return sqlite3_changes(db);
}

void Db::execScript(const QString &sql) {
    if (!db) throw DbError(QStringLiteral("数据库未连接"));
    char *err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        throw DbError(QStringLiteral("SQL错误：") + msg);
    }
}

qint64 Db::lastInsertId() const { return db ? sqlite3_last_insert_rowid(db) : 0; }

bool Db::inTransaction() const { return db && sqlite3_get_autocommit(db) == 0; }

static int savepointCounter = 0;

Transaction::Transaction(Db &d) : db(d), name(QStringLiteral("action%1").arg(++savepointCounter)) {
    db.execScript(QStringLiteral("SAVEPOINT ") + name);
}

Transaction::~Transaction() {
    if (done || !db.isOpen()) return;
    try {
        db.execScript(QStringLiteral("ROLLBACK TO ") + name + QStringLiteral("; RELEASE ") + name);
    } catch (...) {
    }
}

void Transaction::commit() {
    db.execScript(QStringLiteral("RELEASE ") + name);
    done = true;
}

}  // namespace yoga

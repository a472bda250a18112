/*
 * Builds an update or delete for the row with a given key and runs it, after checking that a
 * transaction is open. Table and column names enter the text through sqlName, values only as
 * parameters.
 */
#include "data/records.h"

#include "data/condition.h"

namespace yoga {

namespace {
void requireTransaction(Db &db, const KeyedTable &t) {
    // One operator action, one transaction: the caller's guard holds this write.
    if (!db.inTransaction()) throw DbError(QStringLiteral("写入不在事务中：") + t.table);
}

QString keyTest(const KeyedTable &t) { return QStringLiteral(" where ") + sqlName(t.key) + QStringLiteral("=:key"); }
}  // namespace

int updateRow(Db &db, const KeyedTable &t, const QVariant &key, const Params &columns) {
    requireTransaction(db, t);
    // An update without assignments is not valid SQL, so nothing is run.
    if (columns.isEmpty()) return 0;
    QStringList sets;
    Params bound;
    for (const Param &c : columns) {
        // Numbered names keep a column called key from clashing with the :key of the condition.
        const QString name = QStringLiteral("v%1").arg(bound.size() + 1);
        sets << sqlName(c.name) + QStringLiteral("=:") + name;
        bound.append({name, c.value});
    }
    bound.append({QStringLiteral("key"), key});
    return db.exec(QStringLiteral("update ") + sqlName(t.table) + QStringLiteral(" set ") + sets.join(u',') + keyTest(t),
                   bound);
}

int deleteRow(Db &db, const KeyedTable &t, const QVariant &key) {
    requireTransaction(db, t);
    return db.exec(QStringLiteral("delete from ") + sqlName(t.table) + keyTest(t), {{QStringLiteral("key"), key}});
}

}  // namespace yoga

#pragma once
// Changing or deleting one row by its key, as the lists do with their
// current record: the table and key column are code constants, the values
// bound parameters, and the write runs inside the caller's Transaction.

#include "data/db.h"

namespace yoga {

// A table whose rows one key column addresses (its id or a unique code).
struct KeyedTable {
    QString table;
    QString key;
};

// "update [table] set [column]=:v1, ... where [key]=:key" with each Param's
// name as the column. Returns the rows changed: 0 when the row is gone.
// Throws DbError outside a transaction.
int updateRow(Db &db, const KeyedTable &table, const QVariant &key, const Params &columns);
// "delete from [table] where [key]=:key"; the rows deleted.
int deleteRow(Db &db, const KeyedTable &table, const QVariant &key);

}  // namespace yoga

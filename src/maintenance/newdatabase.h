#pragma once

#include <QString>

namespace yoga {
// Writes a new database file: the schema, the settings rows, the super user
// with the hash of the initial password, the permission catalogue and the
// built-in goods row. Refuses an existing file. Throws DbError.
void createDatabase(const QString &path, const QString &key, const QString &superUserPassword);
}  // namespace yoga

#pragma once

#include <QString>
#include <QStringList>

namespace yoga {
// Writes a new database file: the schema, the settings rows, the super user
// with the hash of the initial password, the permission catalogue and the
// built-in goods row. Refuses an existing file. Throws DbError.
void createDatabase(const QString &path, const QString &key, const QString &superUserPassword);

// The tables a new database is made with: those a file must hold to be one
// of the program's.
QStringList schemaTables();
}  // namespace yoga

#pragma once
// The journal a crash leaves beside the database file, met at start-up.

#include <QString>

namespace yoga {
class Db;

// Where the file and the journal are kept while the engine rolls the journal
// back: beside the file, under names the engine never reads.
QString keptFileBeforeRollback(const QString &path);
QString keptJournalBeforeRollback(const QString &path);

// The text that ends the start when the journal did not belong to the file.
QString foreignJournalText(const QString &path, const QString &keptJournal);

// Opens the database at path on db, as at every start. Where the engine
// would roll a journal beside it back (a write cut off), the file and the
// journal are first copied aside and synced; after the rollback the file
// must open and pass integrity_check. When it does not, the journal was not
// the file's (a file copied over the database after a crash): the file is
// put back as it was, the journal is kept beside it under a dated name, and
// the error says so and where both are. A journal the engine ignores is
// removed once the file is open. A start cut off at any moment resumes from
// the copies at the next one. Returns the error; empty when db is open.
// Without a journal it costs three look-ups of a name.
QString openCheckingJournal(Db &db, const QString &path, const QString &key);

}  // namespace yoga

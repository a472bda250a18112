#pragma once
// Files that take the place of others: written beside their target and on
// disk before they take its name, so that the name only ever holds a
// complete file.

#include <QString>

#include <functional>

namespace yoga {

// The bytes copied so far and the whole size, from the copying thread.
using CopyProgress = std::function<void(qint64 copied, qint64 total)>;

// Copies `from` to `to` through `to` + ".tmp": the temporary file is synced
// to disk, renamed over `to` and the folder synced. An earlier `to` is
// replaced only by a complete copy; after a failure it is as it was and no
// temporary file is left. The copy is readable by its owner only. Returns
// why it failed, in the program's words; empty when it succeeded.
QString copyFileDurably(const QString &from, const QString &to, const CopyProgress &progress = {});

// A folder's entries on disk (after a rename in it).
bool syncFolder(const QString &folder);

// Why a file operation failed, for errno.
QString systemReason(int error);

}  // namespace yoga

#pragma once
#include <QString>

namespace yoga::bench {
// A club database of the given size: members, visits and their journals.
// Made once and kept at `path` (generation takes a while).
void makeDatabase(const QString &path, int members, int visits);
QString cardNumber(int i);
}  // namespace yoga::bench

#pragma once
#include <QString>

namespace yoga::bench {
// A club database of the given size: members, their payments, some leave and
// consumption rows, and the visits, written in time order across members as
// a desk writes them. Made once and kept at `path` (generation takes a while);
// a benchmark adds its own tables' rows to a copy.
void makeDatabase(const QString &path, int members, int visits);
QString cardNumber(int i);
}  // namespace yoga::bench

#pragma once
// The program's one clock: everything asks it for "now"; tests set it.

#include <QDateTime>

namespace yoga::Clock {
QDateTime now();
inline QDate today() { return now().date(); }
// Fixes the clock at a moment (tests); an invalid value lets it run again.
void set(const QDateTime &fixed);
}  // namespace yoga::Clock

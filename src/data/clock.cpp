/*
 * Gives the fixed moment while a valid one is set, otherwise system time.
 */
#include "data/clock.h"

namespace yoga::Clock {
namespace {
QDateTime fixedAt;
}
QDateTime now() { return fixedAt.isValid() ? fixedAt : QDateTime::currentDateTime(); }
void set(const QDateTime &fixed) { fixedAt = fixed; }
}  // namespace yoga::Clock

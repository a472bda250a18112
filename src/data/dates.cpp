#include "data/dates.h"

namespace yoga {

bool storableDate(const QDate &d) { return d.isValid() && d >= kFirstStoredDate && d <= kLastStoredDate; }

bool storableDate(const QDate &from, qint64 days) {
    // by day counts: a count no QDate can add is refused, not wrapped
    return storableDate(from) && days >= from.daysTo(kFirstStoredDate) && days <= from.daysTo(kLastStoredDate);
}

Refusal dateRefusal(const QDate &d, const QString &caption, const QString &control) {
    if (!d.isValid() || storableDate(d)) return {};
    return Refusal::warning(caption + QStringLiteral("不正确！"), control);
}

}  // namespace yoga

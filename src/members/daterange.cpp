/*
 * Checks a pair of dates and turns it into query parameters; the check belongs before the
 * conversion, which tests nothing itself.
 */
#include "members/daterange.h"

namespace yoga {

Refusal dateRangeRefusal(const QDate &from, const QDate &to) {
    if (!from.isValid()) return Refusal::warning(QStringLiteral("开始日期不能为空！"), QStringLiteral("DateEdit1"));
    if (!to.isValid()) return Refusal::warning(QStringLiteral("结束日期不能为空！"), QStringLiteral("DateEdit2"));
    // Equal dates pass: 5 May to 5 May becomes 00:00:00 to 23:59:59 of that day, one whole day.
    if (from > to) return Refusal::warning(QStringLiteral("开始日期不能大于结束日期！"), QStringLiteral("DateEdit1"));
    return {};
}

Params dayRangeParams(const QDate &from, const QDate &to, const QString &fromName, const QString &toName) {
    return {{fromName, QDateTime(from, QTime(0, 0))}, {toName, QDateTime(to, QTime(23, 59, 59))}};
}

}  // namespace yoga

#pragma once
// The date ranges the members' lists and statistics query: two date fields,
// the first day from midnight, the last day whole.

#include "data/db.h"
#include "data/refusal.h"

namespace yoga {

// "开始日期不能为空！", "结束日期不能为空！" or "开始日期不能大于结束日期！"
// (warning); empty when the range can be queried.
Refusal dateRangeRefusal(const QDate &from, const QDate &to);

// :rq1 the first day at 00:00:00, :rq2 the last day at 23:59:59 (or the
// parameters of the names given).
Params dayRangeParams(const QDate &from, const QDate &to, const QString &fromName = QStringLiteral("rq1"),
                      const QString &toName = QStringLiteral("rq2"));

}  // namespace yoga

#pragma once
// The visit statistics' work tables: the visitor flow by day, month, card
// type or sex (统计分析, the chart's rows), and the members whose last visit
// lies more than a number of days back (会员最近来访).

#include "data/db.h"

#include <QDate>

namespace yoga {

// The entries of "统计内容：", in their order.
enum class FlowKind { ByDay, ByMonth, ByType, BySex };

// 统计分析 emptied and refilled, in one transaction, with one row per key
// of the visits from..to (the first day from 00:00:00, the last to
// 23:59:59) and their count, in the order of each key's first visit: the
// day "yyyy-mm-dd"; the month "mm" + "月" (the same month of every year
// together); the visit's card type; the member's sex as it is recorded
// now, "保密" for a card no member holds. Returns the rows written.
int buildVisitFlow(Db &db, FlowKind kind, const QDate &from, const QDate &to);

// 会员最近来访 emptied and refilled, in one transaction and in card order,
// with every member whose last visit was on or before the day `days`
// before today; members who never came are not listed. Returns the rows.
int buildAbsentMembers(Db &db, int days, const QDate &today);
// 会员最近来访 emptied, as the window opens.
void clearAbsentMembers(Db &db);

}  // namespace yoga

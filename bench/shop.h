#pragma once
// The stocked shop the goods benchmarks run on: 2,000 goods in 50
// categories and 1,000,000 stock-journal rows over three years, each goods'
// stock what its rows leave. Made once at a path and reused.

#include <QString>

namespace yoga::bench {

constexpr int kCategories = 50;  // 10 at the top, 4 under each
constexpr int kGoods = 2000;
constexpr int kJournalRows = 1000000;
inline const QString kShopKey = QStringLiteral("pq53zs41mebv");

QString goodsCode(int i);  // "SP00000" … "SP01999"
// Does nothing when the file exists.
void makeShop(const QString &path);

// The program's data module open on a copy of a benchmark database in a
// program folder of its own, the clock at 2026-12-21 10:30, the super user
// logged in.
void openCopy(const QString &source, const QString &programFolder);

}  // namespace yoga::bench

/*
 * Builds a repeatable sample shop database and opens a private copy of it for a benchmark run.
 * makeShop writes the categories, then the journal, then the goods, all in one transaction; the
 * goods come last because their stock is the running sum of the journal rows. A fixed random seed
 * gives the same rows on every build. openCopy then points the program's folder and clock at a
 * copy, so what a benchmark changes stays out of the source.
 */
#include "bench/shop.h"

#include "access/session.h"
#include "data/clock.h"
#include "data/config.h"
#include "data/db.h"
#include "data/korvtdm.h"
#include "goods/stockjournal.h"
#include "maintenance/newdatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

#include <random>

namespace yoga::bench {

// The number is padded to at least five digits: 7 gives SP00007, while 100000 would widen the code
// to SP100000.
QString goodsCode(int i) { return QStringLiteral("SP%1").arg(i, 5, 10, QLatin1Char('0')); }

// Goods filed under the 40 lower categories; the journal in date order over
// three years, across the goods: mostly sales, a purchase now and then; each
// goods' stock what its rows leave.
void makeShop(const QString &path) {
    if (QFileInfo::exists(path)) return;
    createDatabase(path, kShopKey, QStringLiteral("0472"));
    Db db;
    db.open(path, kShopKey);
    std::mt19937 rng(4102);
    Transaction t(db);
    QVector<qint64> leaves;
    for (int top = 0; top < 10; ++top) {
        db.exec(QStringLiteral("insert into [商品类别] ([类别名称],[父结点]) values(:n,0)"),
                {{QStringLiteral("n"), QStringLiteral("大类%1").arg(top)}});
        const qint64 parent = db.lastInsertId();
        for (int sub = 0; sub < 4; ++sub) {
            db.exec(QStringLiteral("insert into [商品类别] ([类别名称],[父结点]) values(:n,:p)"),
                    {{QStringLiteral("n"), QStringLiteral("小类%1-%2").arg(top).arg(sub)}, {QStringLiteral("p"), parent}});
            leaves << db.lastInsertId();
        }
    }
    QVector<double> stock(kGoods, 0);
    const QDate first(2024, 1, 1);
    for (int r = 0; r < kJournalRows; ++r) {
        const int g = int(rng() % kGoods);
        // Integer division gives 1000000 / 1095 = 913 rows a day, so the last row, r = 999999,
        // falls on day 1095, which is 2026-12-31.
        const QDate day = first.addDays(r / (kJournalRows / 1095));
        const bool purchase = r % 10 == 0;
        // A purchase brings 1 to 50 pieces and a sale takes 1 to 3, so ten rows add 25.5 - 9 * 2 =
        // 7.5 pieces on average.
        const double q = 1 + rng() % (purchase ? 50 : 3);
        const double price = 5 + g % 40;
        stock[g] += purchase ? q : -q;
        db.exec(sql::kStockJournalInsert,
                {{QStringLiteral("rq"), day},
                 {QStringLiteral("ztsm"), purchase ? QStringLiteral("采购进货") : QStringLiteral("商品销售")},
                 {QStringLiteral("spbh"), goodsCode(g)},
                 {QStringLiteral("spmc"), QStringLiteral("商品%1").arg(g)},
                 {QStringLiteral("dw"), QStringLiteral("个")},
                 {QStringLiteral("dj"), price},
                 {QStringLiteral("sl"), purchase ? q : -q},
                 {QStringLiteral("zkl"), 1.0},
                 {QStringLiteral("zje"), purchase ? q * price : -q * price},
                 {QStringLiteral("czy"), QStringLiteral("超级用户")}});
    }
    for (int g = 0; g < kGoods; ++g) {
        // The goods go round the 40 lower categories, 50 to each: g = 41 goes to leaves[1].
        const qint64 category = leaves[g % leaves.size()];
        db.exec(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[商品类别],[单位],[是否计库存],[预设进价],"
                               "[预售单价],[数量],[父结点],[备注]) values(:c,:n,:l,'个',-1,:p,:s,:q,:f,'')"),
                {{QStringLiteral("c"), goodsCode(g)},
                 {QStringLiteral("n"), QStringLiteral("商品%1").arg(g)},
                 {QStringLiteral("l"), QStringLiteral("小类")},
                 {QStringLiteral("p"), 5.0 + g % 40},
                 {QStringLiteral("s"), 9.0 + g % 40},
                 {QStringLiteral("q"), stock[g]},
                 {QStringLiteral("f"), category}});
    }
    t.commit();
}

void openCopy(const QString &source, const QString &programFolder) {
    QDir(programFolder).mkpath(QStringLiteral("data"));
    Config::setProgramFolder(programFolder);
    // QFile::copy neither makes folders nor overwrites a file, hence mkpath first and a
    // programFolder with no database in it yet.
    QFile::copy(source, Config::databasePath());
    Clock::set(QDateTime(QDate(2026, 12, 21), QTime(10, 30)));
    const QString err = openDatabase();
    if (!err.isEmpty()) qFatal("%s", qPrintable(err));
    setOperatorName(QStringLiteral("超级用户"));
}

}  // namespace yoga::bench

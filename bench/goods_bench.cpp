// Goods on a stocked shop: 2,000 goods in 50 categories and 1,000,000
// stock-journal rows. A purchase of 20 lines, the goods list opened (the
// tree built and the grid's first rows painted) and the category tree
// built, each beside its floor (the fewest statements giving the same
// rows or figures, prepared once, through the C API, every column read).
//
//   QT_QPA_PLATFORM=offscreen build/yoga-bench --benchmark_filter=Goods
//
// The database is made once at $YOGA_BENCH_GOODS_DB (default
// /tmp/bench-goods.qzd) and reused. Run these on their own (the filter
// above): they open the program's data module on that database.

#include "access/session.h"
#include "bench/shop.h"
#include "data/clock.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "goods/basket.h"
#include "goods/categorytree.h"
#include "goods/purchase.h"
#include "goods/spxx.h"
#include "ui/grid.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeWidget>


using namespace yoga;

namespace {
using bench::goodsCode;
using bench::kGoods;
constexpr int kLines = 20;

struct Shop {
    QTemporaryDir folder;
    Shop() {
        const QString source = qEnvironmentVariable("YOGA_BENCH_GOODS_DB", QStringLiteral("/tmp/bench-goods.qzd"));
        bench::makeShop(source);
        bench::openCopy(source, folder.path());
        spxxForm = new TspxxForm;
        spxxForm->resize(920, 520);
        spxxForm->show();  // laid out once, as the operator sees it
    }
    Db &db() { return korvtDMForm->mainADOC; }
    sqlite3 *handle() { return db().handle(); }
};

Shop &shop() {
    static Shop s;
    return s;
}

// A basket of 20 lines over goods spread through the list.
void fillBasket(int round) {
    Db &db = shop().db();
    clearBasket(db, Basket::Purchase);
    for (int i = 0; i < kLines; ++i) {
        const int g = (round * 37 + i * 97) % kGoods;
        const PurchaseLine goods{goodsCode(g), QStringLiteral("商品%1").arg(g), QStringLiteral("个"), 0, 0, 0};
        savePurchaseLine(db, StockKind::Purchase, goods, QStringLiteral("6.5"), QString::number(1 + i % 5), -1);
    }
}

void BM_GoodsPurchase20(benchmark::State &state) {
    Shop &s = shop();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillBasket(round++);
        state.ResumeTiming();
        confirmPurchaseBasket(s.db(), StockKind::Purchase, Clock::today(), OperatorName());
    }
}

// The same rows and stocks from the basket in two statements and one commit.
void BM_GoodsPurchase20Floor(benchmark::State &state) {
    Shop &s = shop();
    sqlite3 *h = s.handle();
    auto prepare = [h](const char *sql) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(h));
        return st;
    };
    sqlite3_stmt *begin = prepare("BEGIN");
    sqlite3_stmt *journal = prepare(
        "insert into [商品进退单] ([日期],[状态说明],[商品编号],[商品名称],[单位],[单价],[数量],[折扣率],[总金额],[操作员]) "
        "select ?1,'采购进货',[商品编号],[商品名称],[单位],[单价],[数量],1,[总金额],?2 from [选择商品] order by rowid");
    sqlite3_stmt *stock = prepare(
        "update [商品信息] set [数量]=[数量]+(select sum(b.[数量]) from [选择商品] b where b.[商品编号]=[商品信息].[商品编号]) "
        "where [商品编号] in (select [商品编号] from [选择商品])");
    sqlite3_stmt *commit = prepare("COMMIT");
    const QByteArray day = dateText(Clock::today()).toUtf8();
    const QByteArray op = OperatorName().toUtf8();
    sqlite3_bind_text(journal, 1, day.constData(), day.size(), SQLITE_STATIC);
    sqlite3_bind_text(journal, 2, op.constData(), op.size(), SQLITE_STATIC);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillBasket(round++);
        state.ResumeTiming();
        for (sqlite3_stmt *st : {begin, journal, stock, commit}) {
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }
    for (sqlite3_stmt *st : {begin, journal, stock, commit}) sqlite3_finalize(st);
}

// The rows the goods grid shows at once.
int screenRows() {
    ui::DBGrid *g = spxxForm->DBGrid1;
    return g->viewport()->height() / g->verticalHeader()->defaultSectionSize() + 1;
}

void BM_GoodsListOpen(benchmark::State &state) {
    shop();
    for (auto _ : state) {
        spxxForm->prepare();
        spxxForm->DBGrid1->viewport()->repaint();
    }
    state.counters["rows"] = spxxForm->ADODS_spxx->rowCount();
    state.counters["screen"] = screenRows();
}

// The first screen of goods and every category, every column read.
void BM_GoodsListOpenFloor(benchmark::State &state) {
    Shop &s = shop();
    sqlite3_stmt *goods = nullptr, *categories = nullptr;
    sqlite3_prepare_v2(s.handle(), "select * from [商品信息] order by [商品编号] limit ?1", -1, &goods, nullptr);
    sqlite3_prepare_v2(s.handle(), "select * from [商品类别] order by [编号]", -1, &categories, nullptr);
    sqlite3_bind_int(goods, 1, screenRows());
    for (auto _ : state) {
        for (sqlite3_stmt *st : {goods, categories}) {
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(goods);
    sqlite3_finalize(categories);
}

void BM_GoodsCategoryTree(benchmark::State &state) {
    shop();
    for (auto _ : state) BuildCategoryTree(spxxForm->TreeView1);
}

void BM_GoodsCategoryTreeFloor(benchmark::State &state) {
    Shop &s = shop();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(s.handle(), "select * from [商品类别] order by [编号]", -1, &st, nullptr);
    for (auto _ : state) {
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}
}  // namespace

BENCHMARK(BM_GoodsPurchase20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GoodsPurchase20Floor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GoodsListOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GoodsListOpenFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GoodsCategoryTree)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GoodsCategoryTreeFloor)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

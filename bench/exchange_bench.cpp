// Exchange, stock and sales on the stocked shop (2,000 goods, 1,000,000
// stock-journal rows) with 2,000 members and 1,000,000 consumption lines of
// the year 2026: an exchange saved, the stock list opened, one goods'
// journal opened (this month, and its three years), each beside its floor
// (the fewest statements giving the same screen or figures, prepared once,
// through the C API, every column read: for a list, the rows its grid shows
// at once); and the year's sales summary by goods beside the same figures
// summed line by line in the program.
//
//   QT_QPA_PLATFORM=offscreen build/yoga-bench --benchmark_filter=Stock
//
// The database is made once at $YOGA_BENCH_DB (default
// /tmp/bench-exchange.qzd) from the goods benchmarks' shop and reused. Run
// these on their own (the filter above): they open the program's data
// module on that database.

#include "access/session.h"
#include "bench/shop.h"
#include "data/clock.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "exchange/exchange.h"
#include "goods/basket.h"
#include "goods/kccx.h"
#include "goods/kcxxqk.h"
#include "goods/stockqueries.h"
#include "members/daterange.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>

#include <random>

using namespace yoga;

namespace {
constexpr int kMembers = 2000;
constexpr int kSalesLines = 1000000;
const QDate kYear(2026, 1, 1);

QString card(int i) { return QStringLiteral("EX%1").arg(i, 5, 10, QLatin1Char('0')); }

// The shop, one goods in four exchangeable for points, 10 points buying a
// day; members with points and a year of consumption lines in time order
// across the members and the goods, one in thirty a return.
void makeClub(const QString &path) {
    if (QFileInfo::exists(path)) return;
    const QString shop = qEnvironmentVariable("YOGA_BENCH_GOODS_DB", QStringLiteral("/tmp/bench-goods.qzd"));
    bench::makeShop(shop);
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(shop, partial)) qFatal("cannot copy %s", qPrintable(shop));
    {
        Db db;
        db.open(partial, bench::kShopKey);
        std::mt19937 rng(3105);
        Transaction t(db);
        // a shop made before the summary's index had it
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS [ix_会员消费_商品汇总] ON [会员消费]([商品编号],[商品名称],[单位],"
                               "[消费日期],[数量],[总金额])"));
        db.exec(QStringLiteral("update [商品信息] set [是否兑换]=-1,[兑换积分]=5+rowid%20 where rowid%4=0"));
        db.exec(QStringLiteral("update [其它设置] set [使用积分]=10,[兑换会籍]=1"));
        for (int m = 0; m < kMembers; ++m)
            db.exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员状态],[会员积分],[开卡日期],[到期日期]) "
                                   "values(:c,:n,'可用',1000000000,:o,:e)"),
                    {{QStringLiteral("c"), card(m)},
                     {QStringLiteral("n"), QStringLiteral("会员%1").arg(m)},
                     {QStringLiteral("o"), QDate(2025, 1, 1)},
                     {QStringLiteral("e"), QDate(2027, 6, 30)}});
        const QDateTime start(kYear, QTime(0, 0));
        const qint64 step = qint64(365) * 86400 / kSalesLines;  // seconds between lines
        for (int i = 0; i < kSalesLines; ++i) {
            const int g = int(rng() % bench::kGoods);
            const int m = int(rng() % kMembers);
            const bool back = rng() % 30 == 0;
            const double quantity = (back ? -1.0 : 1.0) * double(1 + rng() % 3);
            const double price = 9 + g % 40;
            const double discount = rng() % 2 ? 1.0 : 0.9;
            db.exec(QStringLiteral("insert into [会员消费] ([消费日期],[会员卡号],[会员姓名],[商品编号],[商品名称],[单位],[单价],"
                                   "[数量],[折扣率],[总金额],[操作员],[付款方式]) "
                                   "values(:d,:c,:n,:g,:gn,'个',:p,:q,:z,:a,'超级用户','现金')"),
                    {{QStringLiteral("d"), start.addSecs(i * step)},
                     {QStringLiteral("c"), card(m)},
                     {QStringLiteral("n"), QStringLiteral("会员%1").arg(m)},
                     {QStringLiteral("g"), bench::goodsCode(g)},
                     {QStringLiteral("gn"), QStringLiteral("商品%1").arg(g)},
                     {QStringLiteral("p"), price},
                     {QStringLiteral("q"), quantity},
                     {QStringLiteral("z"), discount},
                     {QStringLiteral("a"), roundMoney(price * quantity * discount)}});
        }
        t.commit();
    }
    QFile::rename(partial, path);
}

struct Club {
    QTemporaryDir folder;
    Club() {
        const QString source = qEnvironmentVariable("YOGA_BENCH_DB", QStringLiteral("/tmp/bench-exchange.qzd"));
        makeClub(source);
        bench::openCopy(source, folder.path());
        kccxForm = new TkccxForm;
        kcxxqkForm = new TkcxxqkForm;
        for (QDialog *w : {static_cast<QDialog *>(kccxForm), static_cast<QDialog *>(kcxxqkForm)}) {
            w->resize(840, 480);
            w->show();  // laid out once, as the operator sees it
        }
    }
    Db &db() { return korvtDMForm->mainADOC; }
    sqlite3 *handle() { return db().handle(); }
};

Club &club() {
    static Club c;
    return c;
}

sqlite3_stmt *prepare(sqlite3 *h, const char *sql) {
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(h));
    return st;
}

// Steps a statement to its end, every column of every row read.
int readAll(sqlite3_stmt *st) {
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    }
    sqlite3_reset(st);
    return rows;
}

void bindText(sqlite3_stmt *st, int i, const QByteArray &text) {
    sqlite3_bind_text(st, i, text.constData(), text.size(), SQLITE_TRANSIENT);
}

// A basket of two counted goods and 30 days (300 points) for a member.
void fillBasket(int round) {
    Db &db = club().db();
    Transaction t(db);
    clearBasket(db, Basket::Exchange);
    for (int i = 0; i < 2; ++i) {
        const int g = ((round * 37 + i * 101) % (bench::kGoods / 4)) * 4;
        addExchangeGoodsLine(db, bench::goodsCode(g), QStringLiteral("商品%1").arg(g), QString::number(1 + i), 10, {});
    }
    addMembershipLine(db, QStringLiteral("300"), 1000000000, membershipRate(db), QDate(2027, 6, 30));
    t.commit();
}

void BM_StockExchangeSave(benchmark::State &state) {
    Club &c = club();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillBasket(round);
        state.ResumeTiming();
        const ExchangeOutcome out =
            saveExchange(c.db(), card(round % kMembers), QStringLiteral("会员"), Clock::today(), OperatorName());
        if (out.refusal) state.SkipWithError("refused");
        ++round;
    }
}

// The same rows, stocks, points and expiry from the basket in five
// statements and one commit: the points read for the check, the journal
// rows, the stocks, the exchange rows with the balance before each, the
// member's points and expiry.
void BM_StockExchangeSaveFloor(benchmark::State &state) {
    Club &c = club();
    sqlite3 *h = c.handle();
    sqlite3_stmt *begin = prepare(h, "BEGIN");
    sqlite3_stmt *check = prepare(h,
        "select m.[会员积分],m.[到期日期],(select sum([兑换积分]) from [临时兑换商品]),s.[使用积分],s.[兑换会籍] "
        "from [会员信息] m,[其它设置] s where m.[会员卡号]=?1");
    sqlite3_stmt *journal = prepare(h,
        "insert into [商品进退单] ([日期],[状态说明],[商品编号],[商品名称],[单位],[单价],[数量],[折扣率],[总金额],[操作员]) "
        "select ?1,'兑换商品',b.[商品编号],b.[商品名称],g.[单位],0,-b.[数量],1,0,?2 from [临时兑换商品] b "
        "join [商品信息] g on g.[商品编号]=b.[商品编号] where g.[是否计库存]<>0 order by b.rowid");
    sqlite3_stmt *stock = prepare(h,
        "update [商品信息] set [数量]=[数量]-(select sum(b.[数量]) from [临时兑换商品] b where b.[商品编号]=[商品信息].[商品编号]) "
        "where [是否计库存]<>0 and [商品编号] in (select [商品编号] from [临时兑换商品])");
    sqlite3_stmt *rows = prepare(h,
        "insert into [兑换商品] ([会员卡号],[会员姓名],[会员积分],[商品编号],[商品名称],[兑换日期],[数量],[兑换积分],[备注]) "
        "select ?1,?2,?3-(select coalesce(sum(p.[兑换积分]),0) from [临时兑换商品] p where p.rowid<b.rowid),"
        "b.[商品编号],b.[商品名称],?4,b.[数量],b.[兑换积分],b.[备注] from [临时兑换商品] b order by b.rowid");
    sqlite3_stmt *member = prepare(h,
        "update [会员信息] set [会员积分]=?2,"
        "[到期日期]=datetime([到期日期],'+'||(select coalesce(sum([兑换积分]*?3/?4),0) from [临时兑换商品] "
        "where [商品名称]='积分换会籍')||' days') where [会员卡号]=?1");
    sqlite3_stmt *commit = prepare(h, "COMMIT");
    const QByteArray day = dateText(Clock::today()).toUtf8();
    const QByteArray op = OperatorName().toUtf8();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillBasket(round);
        const QByteArray who = card(round % kMembers).toUtf8();
        state.ResumeTiming();
        sqlite3_step(begin);
        sqlite3_reset(begin);
        bindText(check, 1, who);
        sqlite3_step(check);
        const qint64 points = sqlite3_column_int64(check, 0);
        const qint64 total = sqlite3_column_int64(check, 2);
        const int perUnit = sqlite3_column_int(check, 3), days = sqlite3_column_int(check, 4);
        benchmark::DoNotOptimize(sqlite3_column_text(check, 1));
        sqlite3_reset(check);
        if (total > points) state.SkipWithError("refused");
        bindText(journal, 1, day);
        bindText(journal, 2, op);
        sqlite3_step(journal);
        sqlite3_reset(journal);
        sqlite3_step(stock);
        sqlite3_reset(stock);
        bindText(rows, 1, who);
        bindText(rows, 2, QByteArrayLiteral("会员"));
        sqlite3_bind_int64(rows, 3, points);
        bindText(rows, 4, day);
        sqlite3_step(rows);
        sqlite3_reset(rows);
        bindText(member, 1, who);
        sqlite3_bind_int64(member, 2, points - total);
        sqlite3_bind_int(member, 3, days);
        sqlite3_bind_int(member, 4, perUnit);
        sqlite3_step(member);
        sqlite3_reset(member);
        sqlite3_step(commit);
        sqlite3_reset(commit);
        ++round;
    }
    for (sqlite3_stmt *st : {begin, check, journal, stock, rows, member, commit}) sqlite3_finalize(st);
}

// The rows a grid shows at once.
int screenRows(ui::DBGrid *g) { return g->viewport()->height() / g->verticalHeader()->defaultSectionSize() + 1; }

// Arg 1: with the grid's first screen painted.
void BM_StockQueryOpen(benchmark::State &state) {
    club();
    for (auto _ : state) {
        kccxForm->prepare();
        if (state.range(0)) kccxForm->DBGrid1->viewport()->repaint();
    }
    state.counters["rows"] = kccxForm->ADODS_kccx->rowCount();
    state.counters["screen"] = screenRows(kccxForm->DBGrid1);
}

void BM_StockQueryOpenFloor(benchmark::State &state) {
    Club &c = club();
    sqlite3_stmt *st = prepare(c.handle(),
        "select [商品类别],[商品编号],[商品名称],[单位],[数量],[销售总数],[预售单价],[备注] from [商品信息] "
        "where [是否计库存]<>0 order by [商品编号] limit ?1");
    sqlite3_bind_int(st, 1, screenRows(kccxForm->DBGrid1));
    for (auto _ : state) benchmark::DoNotOptimize(readAll(st));
    sqlite3_finalize(st);
}

// One goods in the middle of the list: this month to today, or its three years.
const Row &middleGoods() {
    kccxForm->prepare();
    kccxForm->DBGrid1->selectRecord(40);
    return *kccxForm->DBGrid1->currentRecord();
}

// Arg 0: "查看明细" (this month to today); 1: "查询" over the goods' three years.
void BM_StockGoodsJournal(benchmark::State &state) {
    club();
    const Row goods = middleGoods();
    const bool years = state.range(0) != 0;
    kcxxqkForm->prepare(goods);
    if (years) {
        ui::setDate(kcxxqkForm->DateEdit1, QDate(2024, 1, 1));
        ui::setDate(kcxxqkForm->DateEdit2, QDate(2026, 12, 31));
    }
    for (auto _ : state) {
        if (years)
            kcxxqkForm->BitBtn1Click();
        else
            kcxxqkForm->prepare(goods);
        kcxxqkForm->DBGrid1->viewport()->repaint();
    }
    state.counters["rows"] = kcxxqkForm->ADOQ_kcmx->rowCount();
    state.counters["screen"] = screenRows(kcxxqkForm->DBGrid1);
}

void BM_StockGoodsJournalFloor(benchmark::State &state) {
    Club &c = club();
    const QByteArray code = middleGoods().str(QStringLiteral("商品编号")).toUtf8();
    const bool years = state.range(0) != 0;
    sqlite3_stmt *st = prepare(c.handle(),
        "select [日期],[状态说明],[单价],[数量],[折扣率],[总金额],[操作员] from [商品进退单] "
        "where [商品编号]=?1 and [日期]>=?2 and [日期]<=?3 order by rowid limit ?4");
    bindText(st, 1, code);
    sqlite3_bind_int(st, 4, screenRows(kcxxqkForm->DBGrid1));
    bindText(st, 2, years ? QByteArrayLiteral("2024-01-01 00:00:00") : QByteArrayLiteral("2026-12-01 00:00:00"));
    bindText(st, 3, years ? QByteArrayLiteral("2026-12-31 23:59:59") : QByteArrayLiteral("2026-12-21 23:59:59"));
    int rows = 0;
    for (auto _ : state) rows = readAll(st);
    state.counters["rows"] = rows;
    sqlite3_finalize(st);
}

// The year's summary of the sales query, as its page opens.
void BM_StockSalesSummaryYear(benchmark::State &state) {
    club();
    Dataset *summary = korvtDMForm->add(QStringLiteral("ADOQ_spxshz"), sql::kSalesSummary);
    for (auto _ : state) {
        summary->close();
        summary->setParams(dayRangeParams(kYear, QDate(2026, 12, 31)));
        summary->open();
    }
    state.counters["goods"] = summary->rowCount();
}

// The same figures from the year's lines as the program reads them (the
// detail dataset, every line), added one by one.
void BM_StockSalesSummaryLineByLine(benchmark::State &state) {
    club();
    Dataset *lines = korvtDMForm->add(QStringLiteral("ADOQ_spxsmx"), sql::kSalesLines);
    int goods = 0;
    for (auto _ : state) {
        lines->close();
        lines->setParams(dayRangeParams(kYear, QDate(2026, 12, 31)));
        lines->open(Dataset::OnDemand);
        lines->fetchAll();
        QHash<QString, std::pair<double, double>> sums;
        for (int i = 0; i < lines->rowCount(); ++i) {
            const Row &r = lines->row(i);
            auto &s = sums[r.str(QStringLiteral("商品编号")) + QLatin1Char('|') + r.str(QStringLiteral("商品名称")) +
                           QLatin1Char('|') + r.str(QStringLiteral("单位"))];
            s.first += r.real(QStringLiteral("数量"));
            s.second += r.real(QStringLiteral("总金额"));
        }
        goods = sums.size();
        lines->close();
    }
    state.counters["goods"] = goods;
}

void BM_StockSalesSummaryFloor(benchmark::State &state) {
    Club &c = club();
    sqlite3_stmt *st = prepare(c.handle(),
        "select [商品编号],[商品名称],[单位],sum([数量]),sum([总金额]) from [会员消费] "
        "where +[消费日期]>=?1 and +[消费日期]<=?2 group by [商品编号],[商品名称],[单位] order by [商品编号]");
    bindText(st, 1, QByteArrayLiteral("2026-01-01 00:00:00"));
    bindText(st, 2, QByteArrayLiteral("2026-12-31 23:59:59"));
    int rows = 0;
    for (auto _ : state) rows = readAll(st);
    state.counters["goods"] = rows;
    sqlite3_finalize(st);
}
}  // namespace

BENCHMARK(BM_StockExchangeSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StockExchangeSaveFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StockQueryOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StockQueryOpenFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StockGoodsJournal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StockGoodsJournalFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StockSalesSummaryYear)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_StockSalesSummaryLineByLine)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_StockSalesSummaryFloor)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

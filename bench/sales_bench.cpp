// The checkout of a sale of 5 lines and the return of 2 lines, on the
// generated club with 1,000,000 consumption lines more (checkouts of 1 to 5
// lines in time order across members, each with its money record, and the
// journal rows of the counted goods), each beside its floor: the same rows
// written by the fewest statements, prepared once, through the C API.
//
//   YOGA_BENCH_DB=/tmp/bench-sales.qzd QT_QPA_PLATFORM=offscreen build/yoga-bench --benchmark_filter=Sale

#include "access/login.h"
#include "bench/desk.h"
#include "bench/generate.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "goods/basket.h"
#include "sales/consumption.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <random>

using namespace yoga;

namespace {
// The loop in addSalesRows stops at exactly this many lines, so the last sale may hold fewer lines
// than were drawn for it.
constexpr int kLines = 1000000;

// `counted` decides whether a sale also writes a journal row and moves stock; `service` decides
// whether the line carries an employee's name.
struct Goods {
    const char *code, *name;
    double price;
    bool counted, service;
};
// The order matters: fillBasket takes goods from the front. Five lines are X001 to X005, four
// counted goods and one service, while two lines are X001 and X002, both counted.
const Goods kGoods[] = {{"X001", "瑜伽垫", 120, true, false}, {"X002", "瑜伽砖", 35, true, false},
                        {"X003", "运动水", 5, true, false},   {"X004", "毛巾", 15, true, false},
                        {"X005", "拉伸课", 100, false, true}, {"X006", "按摩", 150, false, true}};

QString u(const char *s) { return QString::fromUtf8(s); }
Db &database() { return korvtDMForm->mainADOC; }

// The sales of the past, as the desk writes them, into the desk's copy of the club.
void addSalesRows(Db &db) {
    // The fixed seed gives the same rows on each run. Adding, dropping or reordering a draw
    // changes all the rows after it.
    std::mt19937 rng(7);
    // One transaction spans all the inserts, so the million lines do not each pay for a commit of
    // their own.
    Transaction t(db);
    for (const Goods &g : kGoods)
        db.exec(u("insert into [商品信息] ([商品编号],[商品名称],[单位],[是否计库存],[预售单价],[人工服务]) values "
                  "(:c,:n,'个',:k,:p,:s)"),
                {{u("c"), u(g.code)}, {u("n"), u(g.name)}, {u("k"), g.counted}, {u("p"), g.price}, {u("s"), g.service}});
    QDateTime at(QDate(2024, 1, 1), QTime(9, 0));
    for (int lines = 0; lines < kLines;) {
        // Sales follow each other by 30 to 119 seconds with no break at night, which keeps the
        // rows in time order.
        at = at.addSecs(30 + int(rng() % 90));
        const int member = int(rng() % bench::kMembers);
        const QString card = bench::cardNumber(member), name = QStringLiteral("会员%1").arg(member);
        const int n = 1 + int(rng() % 5);
        double total = 0;
        for (int k = 0; k < n && lines < kLines; ++k, ++lines) {
            const Goods &g = kGoods[rng() % 6];
            // Every third member number (0, 3, 6 and so on) buys at 0.9, the others at full price.
            const double quantity = 1 + rng() % 3, discount = member % 3 == 0 ? 0.9 : 1;
            const double amount = LineAmount(g.price, quantity, discount);
            total += amount;
            db.exec(u("insert into [会员消费] ([消费日期],[会员卡号],[会员姓名],[商品编号],[商品名称],[单位],[单价],[数量],"
                      "[折扣率],[总金额],[服务员工],[操作员],[付款方式]) values (:d,:k,:n,:c,:g,'个',:p,:q,:z,:a,:s,"
                      "'超级用户','现金结帐')"),
                    {{u("d"), at}, {u("k"), card}, {u("n"), name}, {u("c"), u(g.code)}, {u("g"), u(g.name)},
                     {u("p"), g.price}, {u("q"), quantity}, {u("z"), discount}, {u("a"), amount},
                     {u("s"), g.service ? u("李四") : QString()}});
            // Goods leaving the stock are journalled with a minus: 3 sold gives a quantity of -3
            // and a negative amount. The stock update at the end relies on this sign.
            if (g.counted)
                db.exec(u("insert into [商品进退单] ([日期],[状态说明],[商品编号],[商品名称],[单位],[单价],[数量],[折扣率],"
                          "[总金额],[操作员]) values (:d,'商品销售',:c,:g,'个',:p,:q,:z,:a,'超级用户')"),
                        {{u("d"), at.date()}, {u("c"), u(g.code)}, {u("g"), u(g.name)}, {u("p"), g.price},
                         {u("q"), -quantity}, {u("z"), discount}, {u("a"), -amount}});
        }
        // One record for the whole sale, written after its lines because the total is only known
        // then.
        db.exec(u("insert into [金额记录] ([会员卡号],[会员姓名],[储值卡],[现金],[信用卡],[日期],[操作员]) values "
                  "(:k,:n,0,:a,0,:d,'超级用户')"),
                {{u("k"), card}, {u("n"), name}, {u("a"), roundMoney(total)}, {u("d"), at}});
    }
    // Stock and units sold are derived from the journal in one pass instead of being kept up sale
    // by sale. Rows of -2 and -3 give a stock of -5 and 5 sold. total() yields 0 rather than null
    // for a counted good without journal rows.
    db.exec(u("update [商品信息] set [数量]=(select total(j.[数量]) from [商品进退单] j where j.[商品编号]=[商品信息].[商品编号]),"
              "[销售总数]=-(select total(j.[数量]) from [商品进退单] j where j.[商品编号]=[商品信息].[商品编号]) "
              "where [是否计库存]<>0"));
    t.commit();
}

// The library calls a benchmark function several times, for its repetitions among others. The
// static local makes the million rows go in only once per process, whichever benchmark comes
// first.
void prepareSales() {
    static const bool done = [] {
        bench::desk();
        addSalesRows(database());
        return true;
    }();
    (void)done;
}

// Clearing first keeps lines of an earlier benchmark or repetition out of the count. Each line has
// quantity 2 at a discount of 0.9, and beyond six lines the goods repeat.
void fillBasket(int lines) {
    clearBasket(database(), Basket::Sale);
    for (int i = 0; i < lines; ++i) {
        GoodsChoice g;
        g.code = u(kGoods[i % 6].code);
        addSaleLine(database(), g, u("2"), 0.9);
    }
}

// The multiplier scatters successive sales over the members instead of walking neighbouring cards.
// The product is an int, so i must not exceed 271181.
QString someCard(int i) { return bench::cardNumber((i * 7919) % bench::kMembers); }

int commits = 0;
// Returning 0 lets the commit go ahead; any other value would turn it into a rollback.
int countCommit(void *) {
    ++commits;
    return 0;
}

int statements = 0;
int countStatement(unsigned, void *, void *, void *) {
    ++statements;
    return 0;
}

// A sale is paid in cash and a return goes back to the stored-value card. Floor::run books its
// amounts the same way, so change both together.
CheckoutInput checkout(SaleDirection d, int i) {
    CheckoutInput in;
    in.direction = d;
    in.card = someCard(i);
    in.kind = d == SaleDirection::Sale ? PayKind::Cash : PayKind::Card;
    in.operatorName = OperatorName();
    in.now = Clock::now();
    return in;
}

// The basket is filled once, before the loop, so each checkout works on the same lines and the
// loop needs them still there after every call. Only the card and the time change between
// iterations.
void runCheckouts(benchmark::State &state, SaleDirection d, int lines) {
    prepareSales();
    fillBasket(lines);
    sqlite3 *h = bench::desk().handle();
    // the statements of one checkout, counted outside the timing
    statements = 0;
    // This checkout is a real one and its rows stay. Tracing is switched off again before the
    // loop, so the callback adds nothing to the timed part.
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, countStatement, nullptr);
    Checkout(database(), checkout(d, 99991));
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    state.counters["statements"] = statements;
    commits = 0;
    sqlite3_commit_hook(h, countCommit, nullptr);
    int i = 0;
    for (auto _ : state) {
        const CheckoutOutcome o = Checkout(database(), checkout(d, i++));
        if (o.refusal) state.SkipWithError(qPrintable(o.refusal.text));
    }
    // The connection outlives this function, so the hook is taken off before another benchmark
    // uses it.
    sqlite3_commit_hook(h, nullptr, nullptr);
    // Shown per iteration: 200 commits over 100 checkouts appear as 2.
    state.counters["commits"] = benchmark::Counter(commits, benchmark::Counter::kAvgIterations);
}

// The floor: the basket and the member read once each, then one statement
// for each table written, the lines' rows and the stock set from the basket.
struct Floor {
    sqlite3 *db;
    std::vector<sqlite3_stmt *> st;
    bool sale;
    // These values index `st`, so their order must be that of the `sql` array in the constructor.
    enum { Begin, Basket, Member, Money, MemberUpdate, Journal, Stock, Lines, Commit };

    explicit Floor(SaleDirection d) : db(bench::desk().handle()), sale(d == SaleDirection::Sale) {
        // `sign` serves the journal and `other` the consumption lines, which run opposite ways.
        // For a basket quantity of 2, a sale writes -2 to the journal and 2 to the lines; a return
        // writes 2 and -2.
        const char *sign = sale ? "-" : "";
        const char *other = sale ? "" : "-";
        // The stock update sums the basket per good, so two lines of one good count together, and
        // its last condition leaves goods outside the basket untouched.
        const std::string sql[] = {
            "BEGIN",
            "select b.[商品编号],b.[商品名称],b.[单位],b.[单价],b.[数量],b.[折扣率],b.[总金额],b.[服务员工],g.[是否计库存] "
            "from [临时会员消费] b left join [商品信息] g on g.[商品编号]=b.[商品编号] order by b.rowid",
            "select m.*,s.[消费积分] from [会员信息] m,[其它设置] s where m.[会员卡号]=?1",
            "insert into [金额记录] ([会员卡号],[会员姓名],[储值卡],[现金],[信用卡],[日期],[操作员]) values (?1,?2,?3,?4,0,?5,?6)",
            "update [会员信息] set [卡内余额]=?1,[消费总额]=?2,[会员积分]=?3 where [会员卡号]=?4",
            std::string("insert into [商品进退单] ([日期],[状态说明],[商品编号],[商品名称],[单位],[单价],[数量],[折扣率],"
                        "[总金额],[操作员]) select ?1,?2,b.[商品编号],b.[商品名称],b.[单位],b.[单价],") +
                sign + "b.[数量],b.[折扣率]," + sign +
                "b.[总金额],?3 from [临时会员消费] b join [商品信息] g on g.[商品编号]=b.[商品编号] "
                "where g.[是否计库存]<>0 order by b.rowid",
            std::string("update [商品信息] set [数量]=[数量]") + (sale ? "-" : "+") +
                "(select total(b.[数量]) from [临时会员消费] b where b.[商品编号]=[商品信息].[商品编号]),"
                "[销售总数]=[销售总数]" + (sale ? "+" : "-") +
                "(select total(b.[数量]) from [临时会员消费] b where b.[商品编号]=[商品信息].[商品编号]) "
                "where [是否计库存]<>0 and [商品编号] in (select [商品编号] from [临时会员消费])",
            std::string("insert into [会员消费] ([消费日期],[会员卡号],[会员姓名],[商品编号],[商品名称],[单位],[单价],[数量],"
                        "[折扣率],[总金额],[服务员工],[操作员],[付款方式],[备注]) select ?1,?2,?3,[商品编号],[商品名称],[单位],"
                        "[单价],") +
                other + "[数量],[折扣率]," + other + "[总金额],[服务员工],?4,?5,'' from [临时会员消费] order by rowid",
            "COMMIT"};
        for (const std::string &s : sql) {
            sqlite3_stmt *p = nullptr;
            if (sqlite3_prepare_v2(db, s.c_str(), -1, &p, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(db));
            st.push_back(p);
        }
        // The member is read with `m.*`, so positions depend on the table's layout. They are
        // looked up by name once here, outside the timed runs.
        const auto column = [this](const char *name) {
            for (int c = 0; c < sqlite3_column_count(st[Member]); ++c)
                if (u(sqlite3_column_name(st[Member], c)) == u(name)) return c;
            qFatal("no column %s", name);
        };
        nameAt = column("会员姓名");
        balanceAt = column("卡内余额");
        spentAt = column("消费总额");
        pointsAt = column("会员积分");
        rateAt = column("消费积分");
    }
    int nameAt, balanceAt, spentAt, pointsAt, rateAt;
    ~Floor() {
        for (sqlite3_stmt *p : st) sqlite3_finalize(p);
    }
    // The reset readies the statement for the next run but keeps its bound values.
    void step(int i) {
        while (sqlite3_step(st[i]) == SQLITE_ROW) {
        }
        sqlite3_reset(st[i]);
    }
    // SQLITE_TRANSIENT makes SQLite copy the text, which matters because some callers pass a
    // temporary that is gone before the statement runs.
    static void text(sqlite3_stmt *p, int i, const QByteArray &t) {
        sqlite3_bind_text(p, i, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    // Reads the basket and member first, since the later writes need the total, name, balance and
    // points. Journal, stock and lines take their rows from the basket inside SQL, and everything
    // lies between one BEGIN and one COMMIT.
    void run(const QByteArray &card, const QByteArray &now, const QByteArray &today, const QByteArray &op) {
        step(Begin);
        double cents = 0;
        sqlite3_stmt *b = st[Basket];
        while (sqlite3_step(b) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(b); ++c) benchmark::DoNotOptimize(sqlite3_column_text(b, c));
            // Adding whole cents avoids binary drift: 0.10 and 0.20 become 10 + 20 = 30, then
            // 0.30.
            cents += std::round(sqlite3_column_double(b, 6) * 100);
        }
        sqlite3_reset(b);
        const double total = cents / 100;
        sqlite3_stmt *m = st[Member];
        text(m, 1, card);
        if (sqlite3_step(m) != SQLITE_ROW) qFatal("no member");
        const int n = sqlite3_column_count(m);
        for (int c = 0; c < n; ++c) benchmark::DoNotOptimize(sqlite3_column_text(m, c));
        // Copied now, because the column's memory is no longer valid once the statement is reset.
        const QByteArray name(reinterpret_cast<const char *>(sqlite3_column_text(m, nameAt)));
        const double balance = sqlite3_column_double(m, balanceAt), spent = sqlite3_column_double(m, spentAt);
        const sqlite3_int64 points = sqlite3_column_int64(m, pointsAt);
        const double rate = sqlite3_column_double(m, rateAt);
        sqlite3_reset(m);
        const qint64 moved = ConsumptionPoints(total, rate);

        sqlite3_stmt *r = st[Money];
        text(r, 1, card);
        text(r, 2, name);
        // For a total of 50, a sale books 50 as cash; a return books -50 on the stored-value card
        // and no cash.
        sqlite3_bind_double(r, 3, sale ? 0 : -total);
        sqlite3_bind_double(r, 4, sale ? total : 0);
        text(r, 5, now);
        text(r, 6, op);
        step(Money);
        sqlite3_stmt *up = st[MemberUpdate];
        // A cash sale leaves the card balance alone and a return raises it by the total. Amount
        // spent and points move in both cases, in opposite directions.
        sqlite3_bind_double(up, 1, sale ? balance : roundMoney(balance + total));
        sqlite3_bind_double(up, 2, roundMoney(sale ? spent + total : spent - total));
        sqlite3_bind_int64(up, 3, sale ? points + moved : points - moved);
        text(up, 4, card);
        step(MemberUpdate);
        sqlite3_stmt *j = st[Journal];
        // The journal takes the day alone, while the money record and the lines take the full
        // time.
        text(j, 1, today);
        text(j, 2, (sale ? u("商品销售") : u("商品退货")).toUtf8());
        text(j, 3, op);
        step(Journal);
        step(Stock);
        sqlite3_stmt *l = st[Lines];
        text(l, 1, now);
        text(l, 2, card);
        text(l, 3, name);
        text(l, 4, op);
        text(l, 5, (sale ? u("现金结帐") : u("储值卡结帐")).toUtf8());
        step(Lines);
        step(Commit);
    }
};

// Uses the same baskets and card sequence as runCheckouts. The time and operator texts are made
// once, outside the loop.
void runFloor(benchmark::State &state, SaleDirection d, int lines) {
    prepareSales();
    fillBasket(lines);
    Floor floor(d);
    const QByteArray now = dateTimeText(Clock::now()).toUtf8(), today = dateText(Clock::today()).toUtf8();
    const QByteArray op = OperatorName().toUtf8();
    int i = 0;
    for (auto _ : state) floor.run(someCard(i++).toUtf8(), now, today, op);
    // Each of the nine prepared statements runs once per pass, so their number is also the count
    // of statements executed.
    state.counters["statements"] = double(floor.st.size());
}

void BM_SaleCheckout5Lines(benchmark::State &state) { runCheckouts(state, SaleDirection::Sale, 5); }
void BM_SaleCheckout5LinesFloor(benchmark::State &state) { runFloor(state, SaleDirection::Sale, 5); }
void BM_SaleReturn2Lines(benchmark::State &state) { runCheckouts(state, SaleDirection::Return, 2); }
void BM_SaleReturn2LinesFloor(benchmark::State &state) { runFloor(state, SaleDirection::Return, 2); }
}  // namespace

// Rows written by one benchmark stay for the next, so the order here affects what the later ones
// run on.
BENCHMARK(BM_SaleCheckout5Lines)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaleCheckout5LinesFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaleReturn2Lines)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaleReturn2LinesFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

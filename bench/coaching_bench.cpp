// Private coaching on the generated club with 50,000 lesson packages and
// 500,000 lessons more (bought and taken in time order across members): a
// lesson taken (its commit) and the coaching hub opened on its balances
// page, each beside its floor: the same rows written, or the same screen
// read, by the fewest statements, prepared once, through the C API.
//
//   YOGA_BENCH_DB=/tmp/bench-coaching.qzd QT_QPA_PLATFORM=offscreen build/yoga-bench --benchmark_filter=Coaching

#include "access/login.h"
#include "bench/desk.h"
#include "bench/generate.h"
#include "coaching/coaching.h"
#include "coaching/sjgl.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "ui/grid.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QHeaderView>

#include <random>

using namespace yoga;

namespace {
constexpr int kPackages = 50000;
constexpr int kLessons = 500000;
constexpr int kDays = 1000;  // up to today
const char *const kCoaches[] = {"王教练", "李教练", "张教练", "刘教练", "陈教练", "杨教练", "赵教练", "黄教练"};
const char *const kItems[] = {"哈他瑜伽", "阴瑜伽", "普拉提", "空中瑜伽", "理疗瑜伽"};

QString u(const char *s) { return QString::fromUtf8(s); }
Db &database() { return korvtDMForm->mainADOC; }

struct Package {
    int member, coach, item, bought, left;
    QDate on;
};

// The packages and lessons of the past, as the desk writes them: each day
// some packages of 20 lessons are bought, and lessons are taken from
// packages bought before; every package row carries its balance at the end.
void addCoachingRows(Db &db) {
    std::mt19937 rng(11);
    std::vector<Package> packages;
    packages.reserve(kPackages);
    struct Lesson {
        int package, number;
        QDate on;
    };
    std::vector<Lesson> lessons;
    lessons.reserve(kLessons);
    const QDate base = Clock::today().addDays(1 - kDays);
    for (int day = 0; day < kDays; ++day) {
        const QDate on = base.addDays(day);
        for (int k = 0; k < kPackages / kDays; ++k)
            packages.push_back({int(rng() % bench::kMembers), int(rng() % 8), int(rng() % 5), 20, 20, on});
        for (int k = 0; k < kLessons / kDays && !packages.empty(); ++k) {
            // mostly the recent packages, as members take their lessons after buying
            const int window = std::min<int>(int(packages.size()), kPackages / kDays * 60);
            Package &p = packages[packages.size() - 1 - rng() % window];
            if (p.left == 0) continue;
            lessons.push_back({int(&p - packages.data()), 1, on});
            --p.left;
        }
    }
    Transaction t(db);
    for (const char *c : kCoaches)
        db.exec(u("insert into [员工设置] ([姓名],[职务],[状态]) values (:n,'私教','正常')"), {{u("n"), u(c)}});
    for (int i = 0; i < 5; ++i)
        db.exec(u("insert into [私教项目] ([项目编号],[项目名称],[项目单价]) values (:c,:n,:p)"),
                {{u("c"), QStringLiteral("X%1").arg(i)}, {u("n"), u(kItems[i])}, {u("p"), 150.0 + 50 * i}});
    for (const Package &p : packages)
        db.exec(u("insert into [购买私教] ([购买日期],[会员卡号],[会员姓名],[教练姓名],[项目名称],[单价],[数量],[剩余数量],"
                  "[总金额],[有效日期],[状态],[备注],[操作员]) values (:d,:k,:n,:c,:i,:p,:s,:r,:z,:v,'购买','','超级用户')"),
                {{u("d"), p.on},
                 {u("k"), bench::cardNumber(p.member)},
                 {u("n"), QStringLiteral("会员%1").arg(p.member)},
                 {u("c"), u(kCoaches[p.coach])},
                 {u("i"), u(kItems[p.item])},
                 {u("p"), 150.0 + 50 * p.item},
                 {u("s"), p.bought},
                 {u("r"), p.left},
                 {u("z"), (150.0 + 50 * p.item) * p.bought},
                 {u("v"), p.on.addDays(365)}});
    for (const Lesson &l : lessons) {
        const Package &p = packages[size_t(l.package)];
        db.exec(u("insert into [私教消费] ([消费日期],[会员卡号],[会员姓名],[消费数量],[购买单价],[总金额],[教练],[项目名称],"
                  "[备注],[操作员]) values (:d,:k,:n,:s,:p,:z,:c,:i,'','超级用户')"),
                {{u("d"), l.on},
                 {u("k"), bench::cardNumber(p.member)},
                 {u("n"), QStringLiteral("会员%1").arg(p.member)},
                 {u("s"), l.number},
                 {u("p"), 150.0 + 50 * p.item},
                 {u("z"), 150.0 + 50 * p.item},
                 {u("c"), u(kCoaches[p.coach])},
                 {u("i"), u(kItems[p.item])}});
    }
    // The package lessons are taken from in the benchmark: it never runs out.
    db.exec(u("insert into [购买私教] ([购买日期],[会员卡号],[会员姓名],[教练姓名],[项目名称],[单价],[数量],[剩余数量],"
              "[总金额],[状态],[操作员]) values (:d,:k,'会员7','王教练','哈他瑜伽',150,1000000000,1000000000,0,'赠送',"
              "'超级用户')"),
            {{u("d"), Clock::today()}, {u("k"), bench::cardNumber(7)}});
    t.commit();
}

qint64 benchPackage() {
    static const qint64 id = [] {
        bench::desk();
        addCoachingRows(database());
        return database().lastInsertId();
    }();
    return id;
}

int commits = 0;
int countCommit(void *) {
    ++commits;
    return 0;
}

// A lesson taken: the rule's checks on the stored package, the lesson row and the new balance.
void BM_CoachingLessonCommit(benchmark::State &state) {
    const qint64 id = benchPackage();
    LessonInput in;
    in.card = bench::cardNumber(7);
    in.number = u("1");
    in.packageId = id;
    in.taken = in.today = Clock::today();
    in.operatorName = OperatorName();
    sqlite3 *h = bench::desk().handle();
    commits = 0;
    sqlite3_commit_hook(h, countCommit, nullptr);
    for (auto _ : state)
        if (takeLessons(database(), in).refusal) state.SkipWithError("refused");
    sqlite3_commit_hook(h, nullptr, nullptr);
    state.counters["commits"] = benchmark::Counter(commits, benchmark::Counter::kAvgIterations);
}

struct Statements {
    sqlite3 *db = bench::desk().handle();
    std::vector<sqlite3_stmt *> st;
    explicit Statements(std::initializer_list<const char *> sql) {
        for (const char *s : sql) {
            sqlite3_stmt *p = nullptr;
            if (sqlite3_prepare_v2(db, s, -1, &p, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(db));
            st.push_back(p);
        }
    }
    ~Statements() {
        for (sqlite3_stmt *p : st) sqlite3_finalize(p);
    }
    // Steps a statement to its end (or `rows` rows), every column of every row read.
    int read(int i, int rows = -1) {
        int n = 0;
        while ((rows < 0 || n < rows) && sqlite3_step(st[i]) == SQLITE_ROW) {
            ++n;
            for (int c = 0; c < sqlite3_column_count(st[i]); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st[i], c));
        }
        sqlite3_reset(st[i]);
        return n;
    }
    static void text(sqlite3_stmt *p, int i, const QByteArray &t) {
        sqlite3_bind_text(p, i, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
};

// The floor of a lesson: the package and the member's name read in one
// statement, the lesson row, the balance, in one transaction.
void BM_CoachingLessonCommitFloor(benchmark::State &state) {
    const qint64 id = benchPackage();
    enum { Begin, Read, Insert, Update, Commit };
    Statements s({"BEGIN",
                  "select p.*,m.[会员姓名] from [购买私教] p left join [会员信息] m on m.[会员卡号]=p.[会员卡号] "
                  "where p.[编号]=?1 and p.[会员卡号]=?2",
                  "insert into [私教消费] ([消费日期],[会员卡号],[会员姓名],[消费数量],[购买单价],[总金额],[教练],"
                  "[项目名称],[备注],[操作员]) values (?1,?2,?3,?4,?5,?6,?7,?8,'',?9)",
                  "update [购买私教] set [剩余数量]=?1 where [编号]=?2", "COMMIT"});
    const QByteArray card = bench::cardNumber(7).toUtf8(), today = dateText(Clock::today()).toUtf8(),
                     op = OperatorName().toUtf8();
    sqlite3_stmt *r = s.st[Read], *ins = s.st[Insert], *up = s.st[Update];
    const auto column = [r](const char *name) {
        for (int c = 0; c < sqlite3_column_count(r); ++c)
            if (u(sqlite3_column_name(r, c)) == u(name)) return c;
        qFatal("no column %s", name);
    };
    const int leftAt = column("剩余数量"), priceAt = column("单价"), coachAt = column("教练姓名"),
              itemAt = column("项目名称"), nameAt = sqlite3_column_count(r) - 1;
    for (auto _ : state) {
        s.read(Begin);
        sqlite3_bind_int64(r, 1, id);
        Statements::text(r, 2, card);
        if (sqlite3_step(r) != SQLITE_ROW) qFatal("no package");
        for (int c = 0; c < sqlite3_column_count(r); ++c) benchmark::DoNotOptimize(sqlite3_column_text(r, c));
        const sqlite3_int64 left = sqlite3_column_int64(r, leftAt);
        const double price = sqlite3_column_double(r, priceAt);
        Statements::text(ins, 1, today);
        Statements::text(ins, 2, card);
        sqlite3_bind_text(ins, 3, reinterpret_cast<const char *>(sqlite3_column_text(r, nameAt)), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(ins, 4, 1);
        sqlite3_bind_double(ins, 5, price);
        sqlite3_bind_double(ins, 6, lessonTotal(1, price));
        sqlite3_bind_text(ins, 7, reinterpret_cast<const char *>(sqlite3_column_text(r, coachAt)), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 8, reinterpret_cast<const char *>(sqlite3_column_text(r, itemAt)), -1, SQLITE_TRANSIENT);
        Statements::text(ins, 9, op);
        sqlite3_reset(r);
        s.read(Insert);
        sqlite3_bind_int64(up, 1, left - 1);
        sqlite3_bind_int64(up, 2, id);
        s.read(Update);
        s.read(Commit);
    }
    state.counters["statements"] = double(s.st.size());
}

// The rows of the balance grid on screen.
int screenRows() {
    static const int rows = [] {
        sjglForm->prepare();
        sjglForm->show();
        QCoreApplication::processEvents();
        ui::DBGrid *g = sjglForm->DBGrid1;
        const int n = g->viewport()->height() / g->verticalHeader()->defaultSectionSize() + 1;
        sjglForm->hide();
        return n;
    }();
    return rows;
}

// What the balance page paints: every cell of the balance and purchase grids' first rows.
void readScreen(int rows) {
    for (ui::DBGrid *g : {sjglForm->DBGrid1, sjglForm->DBGrid2}) {
        const QAbstractItemModel *m = static_cast<QTableView *>(g)->model();
        for (int r = 0; r < rows && r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) benchmark::DoNotOptimize(m->data(m->index(r, c)));
    }
}

// The hub opened as its opener does: the lists of coaches and items, the
// balances, the first member's purchases, the purchases and lessons of the
// last 30 days (read as their pages show them), the balance page painted.
void BM_CoachingHubOpen(benchmark::State &state) {
    benchPackage();
    const int rows = screenRows();
    for (auto _ : state) {
        sjglForm->prepare();
        readScreen(rows);
    }
    state.counters["rows"] = rows;
    state.counters["balances"] = korvtDMForm->ADODS_hysjhz->rowCount();
}

// The floor of the balance page: the coaches, the items, a screen of
// balances and the first member's purchases.
void BM_CoachingHubOpenFloor(benchmark::State &state) {
    benchPackage();
    const int rows = screenRows();
    enum { Coaches, Items, Balances, Purchases };
    Statements s({"select [姓名] from [员工设置] where [职务]<>'会籍顾问' and [状态]='正常' order by [编号]",
                  "select [项目名称] from [私教项目] order by rowid",
                  "select [会员卡号],[会员姓名],[教练姓名],[项目名称],sum([剩余数量]) as [数量] from [购买私教] group by "
                  "[会员卡号],[会员姓名],[教练姓名],[项目名称] having sum([剩余数量])>0 order by [会员卡号],[会员姓名],"
                  "[教练姓名],[项目名称] limit ?1",
                  "select * from [购买私教] where [会员卡号]=?1 order by [购买日期] DESC"});
    sqlite3_bind_int(s.st[Balances], 1, rows);
    for (auto _ : state) {
        s.read(Coaches);
        s.read(Items);
        sqlite3_stmt *b = s.st[Balances];
        QByteArray first;
        for (int n = 0; n < rows && sqlite3_step(b) == SQLITE_ROW; ++n) {
            for (int c = 0; c < sqlite3_column_count(b); ++c) benchmark::DoNotOptimize(sqlite3_column_text(b, c));
            if (n == 0) first = reinterpret_cast<const char *>(sqlite3_column_text(b, 0));
        }
        sqlite3_reset(b);
        Statements::text(s.st[Purchases], 1, first);
        s.read(Purchases, rows);
    }
}
}  // namespace

// A commit waits for the disk: many of them, so that its noise evens out.
BENCHMARK(BM_CoachingLessonCommit)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CoachingLessonCommitFloor)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CoachingHubOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CoachingHubOpenFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

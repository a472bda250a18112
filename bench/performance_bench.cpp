// The five pages of the staff performance window and the expense pie over a
// year, on the generated club with 50,000 lesson packages, 500,000 lessons
// and 20,000 expenses more (in time order, across members), its members
// given consultants, its visits coaches and its sales serving employees.
// Each page by turns with its floor in one loop (the statements that give the
// same screen: the ranking's one grouped query and the first rows of the
// detail, through the C API, every column read), and beside the way of one
// query per employee over the page's name list, whose figures must be the
// ranking's.
//
//   YOGA_BENCH_DB=/tmp/bench-perf.qzd QT_QPA_PLATFORM=offscreen build/yoga-bench --benchmark_filter='Performance|ExpensePie'

#include "bench/desk.h"
#include "bench/generate.h"
#include "data/dataset.h"
#include "data/korvtdm.h"
#include "expenses/rczc.h"
#include "staff/hjgwyj.h"
#include "ui/widgets.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QComboBox>
#include <QDateEdit>

#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace yoga;

namespace {
constexpr int kPurchases = 50000;
constexpr int kLessons = 500000;
constexpr int kExpenses = 20000;
constexpr int kDays = 1000;  // the span of the rows added, ending on the newest visit

QString u(const char *s) { return QString::fromUtf8(s); }
sqlite3 *handle() { return bench::desk().handle(); }

void exec(const std::string &sql) {
    char *err = nullptr;
    if (sqlite3_exec(handle(), sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) qFatal("%s: %s", sql.c_str(), err);
}

// One statement prepared once, run with text and number values by position.
struct Statement {
    sqlite3_stmt *st = nullptr;
    explicit Statement(const std::string &sql) {
        if (sqlite3_prepare_v2(handle(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sql.c_str(), sqlite3_errmsg(handle()));
    }
    ~Statement() { sqlite3_finalize(st); }
    Statement &text(int i, const std::string &v) {
        sqlite3_bind_text(st, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement &number(int i, double v) {
        sqlite3_bind_double(st, i, v);
        return *this;
    }
    void run() {
        if (sqlite3_step(st) != SQLITE_DONE) qFatal("%s", sqlite3_errmsg(handle()));
        sqlite3_reset(st);
    }
};

const char *const kConsultants[] = {"顾问01", "顾问02", "顾问03", "顾问04", "顾问05", "顾问06", "顾问07", "顾问08"};
const char *const kItems[] = {"瑜伽私教", "普拉提", "空中瑜伽", "产后修复", "体态矫正", "冥想"};
const char *const kExpenseItems[] = {"房租", "水电", "工资", "广告", "保洁", "维修", "办公", "茶水", "税费", "杂费"};
std::string coach(int i) { return QStringLiteral("教练%1").arg(1 + i % 16, 2, 10, QChar('0')).toStdString(); }
std::string servant(int i) { return QStringLiteral("服务%1").arg(1 + i % 6, 2, 10, QChar('0')).toStdString(); }

// The newest visit's day: the rows added and the year timed end there.
QDate lastDay() {
    Statement s("select max([登记时间]) from [会员登记]");
    sqlite3_step(s.st);
    const QDate d = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.st, 0))).left(10),
                                      QStringLiteral("yyyy-MM-dd"));
    sqlite3_reset(s.st);
    return d;
}

std::string stamp(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(); }

// Rows of the past as the desk writes them, into the desk's copy of the club.
void addRows() {
    std::mt19937 rng(11);
    const QDate end = lastDay(), start = end.addDays(-kDays + 1);
    exec("BEGIN");
    {
        Statement staff("insert into [员工设置] ([姓名],[职务],[状态]) values (?1,?2,?3)");
        for (int i = 0; i < 8; ++i) staff.text(1, kConsultants[i]).text(2, "会籍顾问").text(3, i == 7 ? "离职" : "正常").run();
        for (int i = 0; i < 16; ++i) staff.text(1, coach(i)).text(2, "教练").text(3, i == 15 ? "离职" : "正常").run();
        for (int i = 0; i < 6; ++i) staff.text(1, servant(i)).text(2, "技师").text(3, "正常").run();
        Statement item("insert into [私教项目] ([项目编号],[项目名称],[项目单价]) values (?1,?2,?3)");
        for (int i = 0; i < 6; ++i) item.text(1, std::to_string(i)).text(2, kItems[i]).number(3, 150 + 50 * i).run();
        Statement expenseItem("insert into [费用项目] ([类型名称]) values (?1)");
        for (const char *e : kExpenseItems) expenseItem.text(1, e).run();
    }
    // Members with a consultant (one in nine without) and the price of their card type.
    exec("update [会员信息] set [会籍顾问]=case when rowid%9=0 then '' else '顾问0'||(1+rowid%8) end,"
         "[售价]=case [会员类型] when '年卡' then 3000 when '次卡' then 1000 else 900 end");
    // Visits with a coach, one in five without.
    exec("update [会员登记] set [教练姓名]=case when [编号]%5=0 then '' else '教练'||substr('0'||(1+[编号]%16),-2) end");
    // Sales served: half of the club's sale lines.
    exec("update [会员消费] set [服务员工]=case when [编号]%2=0 then '服务0'||(1+[编号]%6) else '' end");

    const auto member = [&](int m) { return std::make_pair(bench::cardNumber(m).toStdString(), QStringLiteral("会员%1").arg(m).toStdString()); };
    const qint64 span = qint64(kDays) * 86400;
    const QDateTime from(start, QTime(0, 0));
    {
        Statement buy("insert into [购买私教] ([购买日期],[会员卡号],[会员姓名],[教练姓名],[项目名称],[单价],[数量],"
                      "[剩余数量],[总金额],[状态],[操作员]) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,'购买','超级用户')");
        for (int i = 0; i < kPurchases; ++i) {
            const QDate day = from.addSecs(span * i / kPurchases).date();
            const auto [card, name] = member(int(rng() % bench::kMembers));
            const int it = int(rng() % 6), n = 10 * (1 + int(rng() % 3));
            const double price = 150 + 50 * it;
            buy.text(1, stamp(QDateTime(day, QTime(0, 0)))).text(2, card).text(3, name).text(4, coach(int(rng() % 16)))
                .text(5, kItems[it]).number(6, price).number(7, n).number(8, n / 2).number(9, price * n).run();
        }
        Statement lesson("insert into [私教消费] ([消费日期],[会员卡号],[会员姓名],[消费数量],[购买单价],[总金额],[教练],"
                         "[项目名称],[操作员]) values (?1,?2,?3,?4,?5,?6,?7,?8,'超级用户')");
        for (int i = 0; i < kLessons; ++i) {
            const QDate day = from.addSecs(span * i / kLessons).date();
            const auto [card, name] = member(int(rng() % bench::kMembers));
            const int it = int(rng() % 6), n = 1 + int(rng() % 2);
            const double price = 150 + 50 * it;
            lesson.text(1, stamp(QDateTime(day, QTime(0, 0)))).text(2, card).text(3, name).number(4, n).number(5, price)
                .number(6, price * n).text(7, coach(int(rng() % 16))).text(8, kItems[it]).run();
        }
        Statement expense("insert into [费用支出] ([日期],[项目名称],[金额],[经办人],[操作员],[备注]) "
                          "values (?1,?2,?3,'超级用户','超级用户','')");
        for (int i = 0; i < kExpenses; ++i) {
            const QDate day = from.addSecs(span * i / kExpenses).date();
            const int it = int(rng() % 10);
            const double amount = it == 9 && rng() % 4 == 0 ? -50.0 : double(20 + rng() % 2000);  // refunds too
            expense.text(1, stamp(QDateTime(day, QTime(0, 0)))).text(2, kExpenseItems[it]).number(3, amount).run();
        }
    }
    exec("COMMIT");
}

QDate yearEnd() {
    static const QDate d = lastDay();
    return d;
}
QDate yearStart() { return yearEnd().addDays(-364); }

// The window opened once on the club, every page on the last year.
ThjgwyjForm *window() {
    static ThjgwyjForm *f = [] {
        bench::desk();
        addRows();
        hjgwyjForm->prepare();
        for (int p = 0; p < ThjgwyjForm::kPages; ++p) {
            ui::setDate(hjgwyjForm->findChild<QDateEdit *>(QStringLiteral("DateEdit%1").arg(2 * p + 1)), yearStart());
            ui::setDate(hjgwyjForm->findChild<QDateEdit *>(QStringLiteral("DateEdit%1").arg(2 * p + 2)), yearEnd());
        }
        return hjgwyjForm;
    }();
    return f;
}

std::string day(const QDate &d, const char *time) { return d.toString(QStringLiteral("yyyy-MM-dd ")).toStdString() + time; }

// What a page reads, written for the floor and the loop.
struct PageSql {
    const char *ranking;  // grouped: the name, then the figures
    const char *detail;   // the detail list's first screen: ?3 rows
    const char *perName;  // the figures of one name (?3); page 3 also per item (?4)
    const char *names;    // the name list
};
const PageSql kPages[] = {
    {"select [会籍顾问],count([会籍顾问]),sum([售价]) from [会员信息] where [加入时间]>=?1 and [加入时间]<=?2 "
     "and [会籍顾问]<>'' group by [会籍顾问] order by sum([售价]) DESC",
     "select [加入时间],[会员卡号],[会员姓名],[移动电话],[会籍顾问],[会员类型],[售价] from [会员信息] "
     "where [加入时间]>=?1 and [加入时间]<=?2 and [会籍顾问]<>'' order by [加入时间] DESC limit ?3",
     "select count([会籍顾问]),sum([售价]) from [会员信息] where [加入时间]>=?1 and [加入时间]<=?2 and [会籍顾问]=?3",
     "select [姓名] from [员工设置] where [状态]='正常' order by [编号]"},
    {"select [教练姓名],sum([数量]),sum([总金额]) from [购买私教] where [购买日期]>=?1 and [购买日期]<=?2 "
     "group by [教练姓名]",
     "select [购买日期],[教练姓名],[项目名称],[会员姓名],[单价],[数量],[总金额],[操作员],[备注] from [购买私教] "
     "where [购买日期]>=?1 and [购买日期]<=?2 order by [购买日期] DESC limit ?3",
     "select sum([数量]),sum([总金额]) from [购买私教] where [购买日期]>=?1 and [购买日期]<=?2 and [教练姓名]=?3",
     "select [姓名] from [员工设置] where [状态]='正常' order by [编号]"},
    {"select [教练],[项目名称],sum([消费数量]) from [私教消费] where [消费日期]>=?1 and [消费日期]<=?2 "
     "group by [教练],[项目名称]",
     "select [消费日期],[教练],[项目名称],[会员姓名],[消费数量],[操作员],[备注] from [私教消费] "
     "where [消费日期]>=?1 and [消费日期]<=?2 order by [消费日期] DESC limit ?3",
     "select sum([消费数量]) from [私教消费] where [消费日期]>=?1 and [消费日期]<=?2 and [教练]=?3 and [项目名称]=?4",
     "select [姓名] from [员工设置] where [状态]='正常' order by [编号]"},
    {"select [教练姓名],sum([上课次数]) from [会员登记] where [登记时间]>=?1 and [登记时间]<=?2 group by [教练姓名]",
     "select [登记时间],[教练姓名],[会员姓名],[上课次数],[操作员] from [会员登记] "
     "where [登记时间]>=?1 and [登记时间]<=?2 order by [登记时间] DESC limit ?3",
     "select sum([上课次数]) from [会员登记] where [登记时间]>=?1 and [登记时间]<=?2 and [教练姓名]=?3",
     "select [姓名] from [员工设置] where [状态]='正常' order by [编号]"},
    {"select [服务员工],sum([数量]),sum([总金额]) from [会员消费] where [消费日期]>=?1 and [消费日期]<=?2 "
     "and [服务员工]<>'' group by [服务员工]",
     "select [消费日期],[商品名称],[服务员工],[会员姓名],[单价]*[折扣率],[数量],[总金额],[操作员],[备注] from [会员消费] "
     "where [消费日期]>=?1 and [消费日期]<=?2 and [服务员工]<>'' order by [消费日期] DESC limit ?3",
     "select sum([数量]),sum([总金额]) from [会员消费] where [消费日期]>=?1 and [消费日期]<=?2 and [服务员工]=?3",
     "select [姓名] from [员工设置] where [状态]='正常' order by [编号]"},
};

void bindRange(sqlite3_stmt *st) {
    const std::string a = day(yearStart(), "00:00:00"), b = day(yearEnd(), "23:59:59");
    sqlite3_bind_text(st, 1, a.c_str(), int(a.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, b.c_str(), int(b.size()), SQLITE_TRANSIENT);
}

// Steps a statement to its end, every column read; the rows.
int stepAll(sqlite3_stmt *st) {
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    }
    sqlite3_reset(st);
    return rows;
}

// name (and item) -> the figures of the grouped query, cent-exact.
using Figures = std::map<std::string, std::vector<long long>>;
void addFigures(Figures &out, sqlite3_stmt *st, int keyColumns) {
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string key;
        for (int k = 0; k < keyColumns; ++k) key += std::string(reinterpret_cast<const char *>(sqlite3_column_text(st, k))) + "|";
        std::vector<long long> v;
        for (int c = keyColumns; c < sqlite3_column_count(st); ++c) v.push_back(std::llround(sqlite3_column_double(st, c) * 100));
        out[key] = v;
    }
    sqlite3_reset(st);
}

using Steady = std::chrono::steady_clock;

// The program's path and its floor by turns in one loop, so that both see the
// same machine; the time reported is the program's, the counters give both.
template <typename Program, typename Floor>
void besideFloor(benchmark::State &state, Program &&program, Floor &&floor) {
    double p = 0, f = 0;
    for (auto _ : state) {
        const auto start = Steady::now();
        program();
        const auto mid = Steady::now();
        floor();
        const auto end = Steady::now();
        const double t = std::chrono::duration<double>(mid - start).count();
        p += t;
        f += std::chrono::duration<double>(end - mid).count();
        state.SetIterationTime(t);
    }
    const double n = double(state.iterations());
    state.counters["program_ms"] = p / n * 1e3;
    state.counters["floor_ms"] = f / n * 1e3;
    state.counters["ratio"] = p / f;
}

void BM_PerformancePage(benchmark::State &state) {
    const int page = int(state.range(0));
    ThjgwyjForm *f = window();
    Statement ranking(kPages[page].ranking), detail(kPages[page].detail);
    bindRange(ranking.st);
    bindRange(detail.st);
    sqlite3_bind_int(detail.st, 3, Dataset::kFirstRows);
    besideFloor(
        state, [&] { if (!f->query(page)) state.SkipWithError("refused"); },
        [&] {
            stepAll(ranking.st);
            stepAll(detail.st);
        });
    state.counters["ranking"] = korvtDMForm->dataset(QStringList{u("ADOQ_yjph"), u("ADOQ_sjxsph"), u("ADOQ_sjskph"),
                                                                 u("ADOQ_jlskph"), u("ADOQ_ygfwph")}[page])
                                    ->rowCount();
}

// One query per employee of the name list (page 3: per employee and item),
// the figures checked against the grouped query's once.
void BM_PerformancePagePerEmployee(benchmark::State &state) {
    const int page = int(state.range(0));
    window();
    const PageSql &p = kPages[page];
    std::vector<std::string> names;
    {
        Statement list(p.names);
        while (sqlite3_step(list.st) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(list.st, 0)));
    }
    const bool perItem = page == 2;
    Statement one(p.perName);
    bindRange(one.st);
    Figures looped;
    for (auto _ : state) {
        looped.clear();
        for (const std::string &n : names)
            for (int it = 0; it < (perItem ? 6 : 1); ++it) {
                one.text(3, n);
                if (perItem) one.text(4, kItems[it]);
                std::vector<long long> v;
                bool some = false;
                while (sqlite3_step(one.st) == SQLITE_ROW)
                    for (int c = 0; c < sqlite3_column_count(one.st); ++c) {
                        some = some || sqlite3_column_type(one.st, c) != SQLITE_NULL;
                        v.push_back(std::llround(sqlite3_column_double(one.st, c) * 100));
                    }
                sqlite3_reset(one.st);
                // no rows: page 1 counts 0, the others sum Null
                if (page == 0 ? v.at(0) != 0 : some)
                    looped[n + "|" + (perItem ? std::string(kItems[it]) + "|" : std::string())] = v;
            }
    }
    // The grouped query's figures of the same people are the same.
    Statement ranking(p.ranking);
    bindRange(ranking.st);
    Figures grouped;
    addFigures(grouped, ranking.st, perItem ? 2 : 1);
    for (const auto &[key, v] : looped)
        if (grouped[key] != v) state.SkipWithError(("figures differ for " + key).c_str());
    state.counters["queries"] = double(names.size() * (perItem ? 6 : 1));
}

void BM_ExpensePie(benchmark::State &state) {
    window();
    TrczcForm *f = rczcForm;
    f->prepare();
    ui::setDate(f->DateEdit1, yearStart());
    ui::setDate(f->DateEdit2, yearEnd());
    Statement totals("select [项目名称],sum([金额]) from [费用支出] where [日期]>=?1 and [日期]<=?2 group by [项目名称]");
    bindRange(totals.st);
    besideFloor(
        state, [&] { if (!f->drawTotals()) state.SkipWithError("refused"); }, [&] { stepAll(totals.st); });
    state.counters["items"] = f->ADOQ_fyzctj->rowCount();
}
}  // namespace

#define PERFORMANCE_BENCH(f) \
    BENCHMARK(f)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
PERFORMANCE_BENCH(BM_PerformancePage)->UseManualTime();
PERFORMANCE_BENCH(BM_PerformancePagePerEmployee);
BENCHMARK(BM_ExpensePie)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

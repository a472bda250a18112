// The payment statistics, the leave list and the employee list on the
// generated club with 300,000 more payments, 20,000 more leaves and 200
// employees, each beside its floor (the one statement giving the same rows,
// prepared once, through the C API, every column read).
//
//   YOGA_BENCH_DB=/tmp/bench-staff.qzd QT_QPA_PLATFORM=offscreen build/yoga-bench --benchmark_filter=Staff
//
// The club is made once at $YOGA_BENCH_DB; the copy with these rows once at
// $YOGA_BENCH_STAFF_DB (default /tmp/bench-staff-rows.qzd). Run these on
// their own (the filter above): they open the program on that copy.

#include "access/session.h"
#include "app/startup.h"
#include "bench/desk.h"
#include "bench/generate.h"
#include "data/clock.h"
#include "data/config.h"
#include "data/korvtdm.h"
#include "members/hycz.h"
#include "members/hyczreport.h"
#include "members/hyqj.h"
#include "staff/yuangsz.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <random>

using namespace yoga;

namespace {
constexpr int kPayments = 300000;
constexpr int kLeaves = 20000;
constexpr int kEmployees = 200;
const QString kKey = QStringLiteral("pq53zs41mebv");
const QDate kFirstDay(2025, 1, 1);
const QDate kLastDay(2026, 12, 20);
// The month the statistics read: the 30 days up to yesterday.
const QDate kMonthFrom(2026, 11, 21), kMonthTo(2026, 12, 20);

// Payments in time order across the members, as the desk writes them; leaves
// recorded day after day; employees of five titles.
void addStaffRows(const QString &path) {
    Db db;
    db.open(path, kKey);
    std::mt19937 rng(2105);
    Transaction t(db);
    const QStringList notes{QStringLiteral("会员交费"), QStringLiteral("交费等级：年卡"), QStringLiteral("自定义续费")};
    // This is 718 days and 13 hours, or 62,082,000 seconds, so payments come about 207 seconds
    // apart, day and night. About 12,500 of them fall in the month the statistics read.
    const qint64 seconds = QDateTime(kFirstDay, QTime(8, 0)).secsTo(QDateTime(kLastDay, QTime(21, 0)));
    for (int i = 0; i < kPayments; ++i) {
        const int m = int(rng() % bench::kMembers);
        const double amount = 100 + double(rng() % 20) * 50;
        // Every third payment has a bonus of 50, and i % 3 also picks its note, so the bonus goes
        // only with 会员交费; an amount of 100 is then stored with 50 paid in.
        const double bonus = i % 3 == 0 ? 50 : 0;
        db.exec(QStringLiteral("insert into [会员充值] ([充值日期],[会员卡号],[会员姓名],[充值金额],[优惠金额],[实际存入金额],"
                               "[充值说明],[结帐方式],[操作员],[备注]) values(:d,:k,:n,:a,:b,:p,:s,'现金','超级用户','')"),
                {{QStringLiteral("d"), QDateTime(kFirstDay, QTime(8, 0)).addSecs(seconds * i / kPayments)},
                 {QStringLiteral("k"), bench::cardNumber(m)},
                 {QStringLiteral("n"), QStringLiteral("会员%1").arg(m)},
                 {QStringLiteral("a"), amount},
                 {QStringLiteral("b"), bonus},
                 {QStringLiteral("p"), amount - bonus},
                 {QStringLiteral("s"), notes[i % 3]}});
    }
    const int days = int(kFirstDay.daysTo(kLastDay));
    for (int i = 0; i < kLeaves; ++i) {
        const int m = int(rng() % bench::kMembers);
        // Multiplying before dividing spreads the leaves evenly, about 28 a day: i = 10000 gives
        // 718 * 10000 / 20000 = day 359, and the last one falls on day 717, 2026-12-19.
        const QDate recorded = kFirstDay.addDays(qint64(days) * i / kLeaves);
        const QDate start = recorded.addDays(rng() % 5);
        const int length = 3 + int(rng() % 30);
        db.exec(QStringLiteral("insert into [会员请假] ([会员卡号],[会员姓名],[会员类型],[联系电话],[请假日期],[开始日期],"
                               "[结束日期],[请假天数],[操作员],[备注]) values(:k,:n,'年卡',:t,:r,:s,:e,:l,'超级用户','')"),
                {{QStringLiteral("k"), bench::cardNumber(m)},
                 {QStringLiteral("n"), QStringLiteral("会员%1").arg(m)},
                 {QStringLiteral("t"), QStringLiteral("139%1;").arg(m, 8, 10, QLatin1Char('0'))},
                 {QStringLiteral("r"), recorded},
                 {QStringLiteral("s"), start},
                 {QStringLiteral("e"), start.addDays(length)},
                 {QStringLiteral("l"), length}});
    }
    const QStringList titles{QStringLiteral("教练"), QStringLiteral("会籍顾问"), QStringLiteral("前台"),
                             QStringLiteral("保洁"), QStringLiteral("店长")};
    for (const QString &title : titles)
        db.exec(QStringLiteral("insert into [职务] ([职务名称]) values(:t)"), {{QStringLiteral("t"), title}});
    // One employee in ten has left, 20 of the 200, and the floor query skips them. As i % 10 == 0
    // implies i % 5 == 0, they all hold the first title, 教练.
    for (int i = 0; i < kEmployees; ++i)
        db.exec(QStringLiteral("insert into [员工设置] ([姓名],[职务],[联系电话],[联系地址],[状态],[备注]) "
                               "values(:n,:t,:p,'本市',:s,'')"),
                {{QStringLiteral("n"), QStringLiteral("员工%1").arg(i)},
                 {QStringLiteral("t"), titles[i % titles.size()]},
                 {QStringLiteral("p"), QStringLiteral("137%1").arg(i, 8, 10, QLatin1Char('0'))},
                 {QStringLiteral("s"), i % 10 == 0 ? QStringLiteral("离职") : QStringLiteral("正常")}});
    t.commit();
}

// Prepares the program in three stages: the generated club, a lasting copy of it with the staff
// rows, and a throwaway copy in a temporary folder, which the program opens. The first two files
// are reused by later runs; the folder goes when this object is destroyed at exit.
struct StaffClub {
    QTemporaryDir folder;
    StaffClub() {
        const QString club = qEnvironmentVariable("YOGA_BENCH_DB", QStringLiteral("/tmp/bench-staff.qzd"));
        const QString rows = qEnvironmentVariable("YOGA_BENCH_STAFF_DB", QStringLiteral("/tmp/bench-staff-rows.qzd"));
        bench::makeDatabase(club, bench::kMembers, bench::kVisits);
        // The rows are written to a .part file that gets its final name only after addStaffRows
        // has returned, so an interrupted run leaves no file that passes this check. A leftover
        // .part is removed first, because QFile::copy does not overwrite.
        if (!QFileInfo::exists(rows)) {
            const QString part = rows + QStringLiteral(".part");
            QFile::remove(part);
            QFile::copy(club, part);
            addStaffRows(part);
            QFile::rename(part, rows);
        }
        QDir(folder.path()).mkpath(QStringLiteral("data"));
        Config::setProgramFolder(folder.path());
        QFile::copy(rows, Config::databasePath());
        // This is the day after kLastDay, so a query for today finds none of the added payments;
        // BM_StaffPaymentMonth relies on that for its starting state.
        Clock::set(QDateTime(QDate(2026, 12, 21), QTime(10, 30)));
        const QString err = openDatabase();
        if (!err.isEmpty()) qFatal("%s", qPrintable(err));
        createWindows();
        setOperatorName(QStringLiteral("超级用户"));
    }
    // The floors run on the program's own connection, so both sides work through the same page
    // cache.
    sqlite3 *handle() { return korvtDMForm->mainADOC.handle(); }
};

// Built at the first call and kept to the end of the process, so the setup runs once however many
// benchmarks ask for it, and not at all if the filter picks none.
StaffClub &club() {
    static StaffClub c;
    return c;
}

// Steps a statement to its end, reading every column as it is stored.
qint64 readAll(sqlite3_stmt *st) {
    qint64 rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            // Reading by stored type avoids conversions to text, which would add to the floor's
            // time; a null has no value to fetch, and text and blobs share the default.
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
            case SQLITE_NULL: break;
            default: benchmark::DoNotOptimize(sqlite3_column_text(st, c)); break;
            }
        }
    }
    // The reset rewinds the statement but keeps its bindings, so callers bind once and run it in
    // each iteration.
    sqlite3_reset(st);
    return rows;
}

// Compiles the SQL on the program's connection, building the club if this is its first use, which
// is why the floor benchmarks need no club() call of their own. The caller owns the result and
// must finalize it.
sqlite3_stmt *prepared(const char *sql) {
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(club().handle(), sql, -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(club().handle()));
    return st;
}

void bindText(sqlite3_stmt *st, int i, const QString &text) {
    const QByteArray u = text.toUtf8();
    // The bytes in u are gone when the function returns, so SQLITE_TRANSIENT makes SQLite take its
    // own copy. Positions count from 1.
    sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// "查询" of 会员交费统计 for a month, from the window as it opens (today's
// payments, none yet) to the month's rows read, filtered and laid out; by
// turns with its floor in the same loop, so that both see the same machine.
void BM_StaffPaymentMonth(benchmark::State &state) {
    club();
    hyczForm->prepare();
    hyczForm->resize(900, 500);
    hyczForm->show();
    ui::setDate(hyczForm->DateEdit1, kMonthFrom);
    ui::setDate(hyczForm->DateEdit2, kMonthTo);
    sqlite3_stmt *floor =
        prepared("select * from [会员充值] where [充值日期]>=?1 and [充值日期]<=?2 order by [充值日期] DESC");
    bindText(floor, 1, dateTimeText(QDateTime(kMonthFrom, QTime(0, 0))));
    bindText(floor, 2, dateTimeText(QDateTime(kMonthTo, QTime(23, 59, 59))));
    using Steady = std::chrono::steady_clock;
    double program = 0, bare = 0;
    qint64 floorRows = 0;
    for (auto _ : state) {
        // Puts the dataset back to today's empty range before the timing starts; otherwise later
        // iterations would begin with the month already loaded.
        openPayments(Clock::today(), Clock::today());
        const auto start = Steady::now();
        hyczForm->query();
        // repaint() draws at once, while update() would only queue the drawing and leave it out of
        // the measured time.
        hyczForm->DBGrid1->viewport()->repaint();
        const auto read = Steady::now();
        floorRows = readAll(floor);
        const auto end = Steady::now();
        const double t = std::chrono::duration<double>(read - start).count();
        program += t;
        bare += std::chrono::duration<double>(end - read).count();
        state.SetIterationTime(t);
    }
    state.counters["rows"] = korvtDMForm->ADOQ_hycz->rowCount();
    state.counters["floor_rows"] = double(floorRows);
    state.counters["floor_ms"] = bare / double(state.iterations()) * 1e3;
    // Both sums cover the same iterations, so their number cancels out: 0.3 s against 0.2 s gives
    // 1.5.
    state.counters["ratio"] = program / bare;
    sqlite3_finalize(floor);
    hyczForm->hide();
}

// The leave list's "查询" for the same month.
void BM_StaffLeaveMonth(benchmark::State &state) {
    club();
    hyqjForm->prepare();
    hyqjForm->resize(860, 480);
    hyqjForm->show();
    ui::setDate(hyqjForm->DateEdit1, kMonthFrom);
    ui::setDate(hyqjForm->DateEdit2, kMonthTo);
    for (auto _ : state) {
        hyqjForm->query();
        hyqjForm->DBGrid1->viewport()->repaint();
    }
    state.counters["rows"] = hyqjForm->ADOQ_hyqj->rowCount();
    hyqjForm->hide();
}

void BM_StaffLeaveMonthFloor(benchmark::State &state) {
    sqlite3_stmt *st =
        prepared("select * from [会员请假] where [请假日期]>=?1 and [请假日期]<=?2 order by [请假日期] DESC");
    bindText(st, 1, dateTimeText(QDateTime(kMonthFrom, QTime(0, 0))));
    bindText(st, 2, dateTimeText(QDateTime(kMonthTo, QTime(23, 59, 59))));
    qint64 rows = 0;
    for (auto _ : state) rows = readAll(st);
    state.counters["rows"] = double(rows);
    sqlite3_finalize(st);
}

// 员工设置 opened: the employees in service and the title box.
void BM_StaffEmployeeList(benchmark::State &state) {
    club();
    yuangszForm->resize(720, 460);
    yuangszForm->show();
    // prepare() is inside the loop, unlike in the month benchmarks, because filling the window is
    // the work being measured.
    for (auto _ : state) {
        yuangszForm->prepare();
        yuangszForm->DBGrid1->viewport()->repaint();
    }
    state.counters["rows"] = yuangszForm->ADODS_ygxx->rowCount();
    yuangszForm->hide();
}

void BM_StaffEmployeeListFloor(benchmark::State &state) {
    // In SQL a null 状态 compared with <> is not true, so such a row would be left out along with
    // 离职.
    sqlite3_stmt *staff = prepared("select * from [员工设置] where [状态]<>'离职'");
    sqlite3_stmt *titles = prepared("select [职务名称] from [职务] order by [编号]");
    qint64 rows = 0;
    for (auto _ : state) {
        rows = readAll(staff);
        readAll(titles);
    }
    state.counters["rows"] = double(rows);
    sqlite3_finalize(staff);
    sqlite3_finalize(titles);
}
}  // namespace

// UseManualTime makes the library take the SetIterationTime value; without it the floor and
// openPayments would count too. Of the five repetitions only aggregates such as mean and median
// are printed.
BENCHMARK(BM_StaffPaymentMonth)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StaffLeaveMonth)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StaffLeaveMonthFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StaffEmployeeList)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StaffEmployeeListFloor)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

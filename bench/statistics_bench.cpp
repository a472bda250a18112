// The statistics on the generated club (100,000 members, 5,000,000 visits in
// time order, their payments) with 1,000,000 consumption lines and their
// money records, 100,000 exchanges, more payments, lesson packages and
// locker rentals added to the run's copy:
//   - a year of visitor flow by day, by month, by card type and by sex, and
//     the members absent for more than 30 days (the windows' "查询");
//   - a month's business report ("统计" of a chosen month);
//   - a year of consumption and of exchange statistics, the whole year and
//     a card's lines ("查询", the grid's first rows).
// Each beside its floor (the fewest statements giving the same figures or
// the same first rows, prepared once, through the C API, every column read)
// and beside the per-row algorithm, one row at a time
// (tests/support/statistics_perrow.h), whose figures the program matches
// (checked here on the club, and by the statistics tests on a small one).
//
//   YOGA_BENCH_DB=/tmp/bench-stats.qzd QT_QPA_PLATFORM=offscreen build/yoga-bench --benchmark_filter=Statistics

#include "bench/desk.h"
#include "bench/generate.h"
#include "data/korvtdm.h"
#include "data/money.h"
#include "data/lookups.h"
#include "members/daterange.h"
#include "statistics/hylf.h"
#include "statistics/hyxftj.h"
#include "statistics/dhsptj.h"
#include "statistics/yybb.h"
#include "tests/support/statistics_perrow.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

#include <chrono>
#include <functional>
#include <random>

using namespace yoga;

namespace {
constexpr int kLines = 1000000;
constexpr int kExchanges = 100000;
constexpr int kPayments = 200000;  // with the club's first payments, 300,000
constexpr int kPackages = 20000;
constexpr int kRentals = 10000;

const QDate kFirst(2024, 1, 1), kLast(2026, 12, 20);
const QDate kYearFrom(2025, 12, 21), kYearTo = kLast;           // a year
const QDate kMonthFrom(2026, 11, 1), kMonthTo(2026, 11, 30);   // a month

Db &db() { return korvtDMForm->mainADOC; }

// One statement prepared once, through the C API.
struct Statement {
    sqlite3_stmt *st = nullptr;
    explicit Statement(const char *sql) {
        if (sqlite3_prepare_v2(bench::desk().handle(), sql, -1, &st, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sql, sqlite3_errmsg(bench::desk().handle()));
    }
    ~Statement() { sqlite3_finalize(st); }
    void text(int i, const QString &v) {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(st, i, u.constData(), u.size(), SQLITE_TRANSIENT);
    }
    void real(int i, double v) { sqlite3_bind_double(st, i, v); }
    void integer(int i, qint64 v) { sqlite3_bind_int64(st, i, v); }
    // Steps to the end, every column read; the rows.
    int run() {
        int rows = 0, rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        }
        if (rc != SQLITE_DONE) qFatal("%s", sqlite3_errmsg(bench::desk().handle()));
        sqlite3_reset(st);
        return rows;
    }
    // The range of whole days as ?1 and ?2.
    void days(const QDate &from, const QDate &to) {
        text(1, dateTimeText(QDateTime(from, QTime(0, 0))));
        text(2, dateTimeText(QDateTime(to, QTime(23, 59, 59))));
    }
};

// The desk's sales, exchanges, payments, packages and rentals, in time order
// across the members, added once to the run's copy of the club.
struct Club {
    QString card;  // a member with lines in every year, for the card searches
    Club() {
        bench::desk();
        std::mt19937 rng(5103);
        const auto member = [&] { return bench::cardNumber(int(rng() % bench::kMembers)); };
        const qint64 span = qint64(kFirst.daysTo(kLast) + 1) * 86400;
        const QDateTime start(kFirst, QTime(0, 0));
        // the i-th of n rows spread evenly over the days, at opening hours
        const auto when = [&](qint64 i, qint64 n) {
            const QDateTime day(start.addSecs(span * i / n).date(), QTime(7, 0));
            return day.addSecs(qint64(rng() % (14 * 3600)));
        };
        card = bench::cardNumber(4242);
        Transaction t(db());
        Statement line("insert into [会员消费] ([消费日期],[会员卡号],[会员姓名],[商品编号],[商品名称],[单位],[单价],[数量],"
                       "[折扣率],[总金额],[服务员工],[操作员],[付款方式],[备注]) values(?1,?2,?3,?4,?5,'个',?6,?7,0.9,?8,'',"
                       "'超级用户',?9,'')");
        Statement money("insert into [金额记录] ([会员卡号],[会员姓名],[储值卡],[现金],[信用卡],[日期],[操作员]) "
                        "values(?1,?2,?3,?4,?5,?6,'超级用户')");
        const char *kinds[] = {"储值卡结帐", "现金结帐", "信用卡结帐", "联合结帐"};
        for (int written = 0, checkout = 0; written < kLines; ++checkout) {
            const QString who = checkout % 200 == 0 ? card : member();
            const QString name = QStringLiteral("会员") + who;
            const QString at = dateTimeText(start.addSecs(span * written / kLines + qint64(rng() % 600)));
            const int lines = std::min(1 + int(rng() % 3), kLines - written);
            const bool back = checkout % 10 == 9;  // a return now and then
            const int kind = int(rng() % 4);
            double total = 0;
            for (int l = 0; l < lines; ++l) {
                const int goods = int(rng() % 50);
                const double price = 10.0 * (1 + goods % 20);
                const double quantity = back ? -1 : 1 + int(rng() % 3);
                const double amount = roundMoney(price * quantity * 0.9);
                total += amount;
                line.text(1, at);
                line.text(2, who);
                line.text(3, name);
                line.text(4, QStringLiteral("%1").arg(goods + 1, 6, 10, QLatin1Char('0')));
                line.text(5, QStringLiteral("商品%1").arg(goods + 1));
                line.real(6, price);
                line.real(7, quantity);
                line.real(8, amount);
                line.text(9, QString::fromUtf8(back ? (kind % 2 ? "现金结帐" : "储值卡结帐") : kinds[kind]));
                line.run();
            }
            written += lines;
            const double card = back ? (kind % 2 ? 0 : total) : kind == 0 ? total : kind == 3 ? roundMoney(total / 2) : 0;
            const double cash = back ? (kind % 2 ? total : 0) : kind == 1 ? total : kind == 3 ? total - card : 0;
            const double credit = !back && kind == 2 ? total : 0;
            money.text(1, who);
            money.text(2, name);
            money.real(3, card);
            money.real(4, cash);
            money.real(5, credit);
            money.text(6, at);
            money.run();
        }
        Statement exchange("insert into [兑换商品] ([会员卡号],[会员姓名],[会员积分],[商品编号],[商品名称],[兑换日期],[数量],"
                           "[兑换积分],[备注]) values(?1,?2,5000,?3,?4,?5,1,?6,?7)");
        for (int e = 0; e < kExchanges; ++e) {
            const QString who = e % 100 == 0 ? card : member();
            const bool days = e % 7 == 0;
            exchange.text(1, who);
            exchange.text(2, QStringLiteral("会员") + who);
            exchange.text(3, days ? QStringLiteral("000000") : QStringLiteral("000007"));
            exchange.text(4, days ? QStringLiteral("积分换会籍") : QStringLiteral("瑜伽垫"));
            exchange.text(5, dateText(start.addSecs(span * e / kExchanges).date()));
            exchange.integer(6, days ? 300 : 100);
            exchange.text(7, days ? QStringLiteral("30天") : QString());
            exchange.run();
        }
        Statement payment("insert into [会员充值] ([充值日期],[会员卡号],[会员姓名],[充值金额],[优惠金额],[实际存入金额],"
                          "[充值说明],[结帐方式],[操作员],[备注]) values(?1,?2,?3,?4,?5,?6,?7,'现金','超级用户','')");
        for (int p = 0; p < kPayments; ++p) {
            const QString who = member();
            const int kind = p % 3;  // a top-up with a bonus, a renewal, a custom renewal
            const double credited = kind == 0 ? 600 : kind == 1 ? 900 : 300;
            const double paid = kind == 0 ? 500 : credited;
            payment.text(1, dateTimeText(when(p, kPayments)));
            payment.text(2, who);
            payment.text(3, QStringLiteral("会员") + who);
            payment.real(4, credited);
            payment.real(5, credited - paid);
            payment.real(6, paid);
            payment.text(7, kind == 0 ? QStringLiteral("会员交费") : kind == 1 ? QStringLiteral("交费等级：季卡")
                                                                                : QStringLiteral("自定义续费"));
            payment.run();
        }
        Statement package("insert into [购买私教] ([购买日期],[会员卡号],[会员姓名],[教练姓名],[项目名称],[单价],[数量],"
                          "[剩余数量],[总金额],[有效日期],[状态],[备注],[操作员]) values(?1,?2,?3,'王教练','瑜伽',?4,?5,?5,?6,"
                          "NULL,?7,'','超级用户')");
        for (int p = 0; p < kPackages; ++p) {
            const QString who = member();
            const bool gift = p % 5 == 0;
            const int lessons = 5 + p % 20;
            package.text(1, dateText(when(p, kPackages).date()));
            package.text(2, who);
            package.text(3, QStringLiteral("会员") + who);
            package.real(4, gift ? 0 : 150);
            package.integer(5, lessons);
            package.real(6, gift ? 0 : 150.0 * lessons);
            package.text(7, gift ? QStringLiteral("赠送") : QStringLiteral("购买"));
            package.run();
        }
        Statement rental("insert into [衣柜出租] ([会员卡号],[会员姓名],[会员类型],[衣柜编号],[登记日期],[出租状态],"
                         "[起始日期],[截止日期],[租金],[押金],[备注]) values(?1,?2,'',?3,?4,?5,NULL,NULL,?6,?7,'')");
        for (int r = 0; r < kRentals; ++r) {
            const QString who = member();
            const bool back = r % 2 == 1;
            rental.text(1, who);
            rental.text(2, QStringLiteral("会员") + who);
            rental.text(3, QStringLiteral("S%1").arg(r % 300));
            rental.text(4, dateTimeText(when(r, kRentals)));
            rental.text(5, back ? QStringLiteral("退柜") : QStringLiteral("租用"));
            rental.real(6, back ? 0 : 20.0 * (1 + r % 12));
            rental.real(7, back ? -50 : 50);
            rental.run();
        }
        t.commit();
        db().execScript(QStringLiteral("ANALYZE;"));
    }
};

Club &club() {
    static Club c;
    return c;
}

qint64 scalarOf(const char *sql) { return db().query(QString::fromUtf8(sql)).first().at(0).toLongLong(); }

double msOf(const std::function<void()> &step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The program's path and its floor by turns, so that both meet the same
// load; the iteration's time is the program's, both means are counters.
void byTurns(benchmark::State &state, const std::function<void()> &program, const std::function<void()> &floor) {
    double p = 0, f = 0;
    int n = 0;
    for (auto _ : state) {
        const double ms = msOf(program);
        p += ms;
        f += msOf(floor);
        ++n;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["program_ms"] = p / n;
    state.counters["floor_ms"] = f / n;
    state.counters["ratio"] = p / f;
}

// ---- visitor flow

// The figures alone, each kind by the quickest statement the indexes allow:
// the day and the month over the time index's range, the type and the sex
// grouped by card in the card index's order first.
const char *kFlowFloor[] = {
    "select substr([登记时间],1,10),count(*) from [会员登记] where [登记时间]>=?1 and [登记时间]<=?2 group by 1",
    "select substr([登记时间],6,2),count(*) from [会员登记] where [登记时间]>=?1 and [登记时间]<=?2 group by 1",
    "select t,sum(n) from (select [会员类型] as t,count(*) as n from [会员登记] where +[登记时间]>=?1 and "
    "+[登记时间]<=?2 group by [会员卡号],[会员类型]) group by t",
    "select m.[性别],sum(n) from (select [会员卡号] as k,count(*) as n from [会员登记] where +[登记时间]>=?1 and "
    "+[登记时间]<=?2 group by [会员卡号]) v left join [会员信息] m on m.[会员卡号]=v.k group by 1",
};

void flowWindow(int kind) {
    hylfForm->ComboBox1->setCurrentIndex(kind);
    ui::setDate(hylfForm->DateEdit5, kYearFrom);
    ui::setDate(hylfForm->DateEdit6, kYearTo);
}

QString flowRows() {
    QStringList out;
    for (const Row &r : db().query(QStringLiteral("select * from [统计分析] order by rowid")).rows)
        out << r.str(QStringLiteral("统计时间")) + QStringLiteral("=") + r.str(QStringLiteral("客流量"));
    return out.join(QStringLiteral(","));
}

// The window's "查询" (the work table rebuilt, read back and drawn as bars)
// and the rule alone, each by turns with the floor.
void BM_StatisticsVisitFlow(benchmark::State &state) {
    club();
    hylfForm->prepare();
    flowWindow(int(state.range(0)));
    Statement floor(kFlowFloor[state.range(0)]);
    floor.days(kYearFrom, kYearTo);
    byTurns(state, [] { hylfForm->BitBtn4Click(); }, [&] { floor.run(); });
    state.counters["keys"] = double(korvtDMForm->ADODS_tjfx->rowCount());
}

void BM_StatisticsVisitFlowRule(benchmark::State &state) {
    club();
    Statement floor(kFlowFloor[state.range(0)]);
    floor.days(kYearFrom, kYearTo);
    const FlowKind kind = FlowKind(state.range(0));
    byTurns(state, [&] { buildVisitFlow(db(), kind, kYearFrom, kYearTo); }, [&] { floor.run(); });
}

void BM_StatisticsVisitFlowPerRow(benchmark::State &state) {
    club();
    const FlowKind kind = FlowKind(state.range(0));
    for (auto _ : state) perrow::visitFlow(db(), kind, kYearFrom, kYearTo);
    const QString perRow = flowRows();
    buildVisitFlow(db(), kind, kYearFrom, kYearTo);
    if (flowRows() != perRow) state.SkipWithError("the grouped flow differs from the per-row flow");
}

// ---- members absent for more than 30 days

void absentWindow() {
    hylfForm->prepare();
    hylfForm->Edit3->setText(QStringLiteral("30"));
}

QString absentRows() {
    QStringList out;
    for (const Row &r : db().query(QStringLiteral("select * from [会员最近来访] order by rowid")).rows) {
        QStringList cells;
        for (const QVariant &v : r.values()) cells << v.toString();
        out << cells.join(QStringLiteral("|"));
    }
    return out.join(QStringLiteral("\n"));
}

void BM_StatisticsAbsent30(benchmark::State &state) {
    club();
    absentWindow();
    Statement floor("select m.[会员卡号],m.[会员姓名],m.[会员类型],v.t,m.[固定电话],m.[移动电话],m.[加入时间] "
                    "from [会员信息] m join (select [会员卡号] as k,max([登记时间]) as t from [会员登记] group by [会员卡号]) v "
                    "on v.k=m.[会员卡号] where v.t<=?1 order by m.[会员卡号]");
    floor.text(1, dateTimeText(QDateTime(QDate(2026, 11, 21), QTime(23, 59, 59))));
    byTurns(state, [] { hylfForm->BitBtn3Click(); }, [&] { floor.run(); });
    state.counters["members"] = double(scalarOf("select count(*) from [会员最近来访]"));
}

void BM_StatisticsAbsent30PerRow(benchmark::State &state) {
    club();
    const QDate today(2026, 12, 21);
    for (auto _ : state) perrow::absentMembers(db(), 30, today);
    const QString perRow = absentRows();
    buildAbsentMembers(db(), 30, today);
    if (absentRows() != perRow) state.SkipWithError("the grouped list differs from the per-row list");
}

// ---- a month's business report

void businessWindow() {
    yybbForm->prepare();
    yybbForm->RadioButton3->setChecked(true);
    ui::setDate(yybbForm->DateEdit1, kMonthFrom);
    ui::setDate(yybbForm->DateEdit2, kMonthTo);
}

// "统计" by turns with its floor: the totals in one statement and the first
// rows of the three lists.
void BM_StatisticsBusinessMonth(benchmark::State &state) {
    club();
    businessWindow();
    // Every figure in one statement, each table read once over the range.
    Statement totals(
        "select * from "
        "(select total(case when substr([充值说明],1,4)='续费等级' then [充值金额] end),"
        "total(case when substr([充值说明],1,4) in ('交费等级','自定义续') then [充值金额] end),"
        "total(case when substr([充值说明],1,4)='会员交费' then [充值金额] end),"
        "total(case when substr([充值说明],1,4)='会员交费' then [实际存入金额] end),total([优惠金额]) "
        "from [会员充值] where [充值日期] between ?1 and ?2),"
        "(select total([储值卡]),total([现金]),total([信用卡]) from [金额记录] where [日期] between ?1 and ?2),"
        "(select total(case when [状态]='购买' then [数量] end),total(case when [状态]='购买' then [总金额] end),"
        "total(case when [状态]='赠送' then [数量] end) from [购买私教] where [购买日期] between ?1 and ?2),"
        "(select total([租金]),total([押金]) from [衣柜出租] where [登记日期] between ?1 and ?2)");
    Statement payments("select * from [会员充值] where [充值日期] between ?1 and ?2 order by [充值日期] desc limit 100");
    Statement sales("select [消费日期],[会员卡号],[会员姓名],[总金额],[操作员],[付款方式],[备注] from [会员消费] "
                    "where [消费日期] between ?1 and ?2 order by [消费日期] desc limit 100");
    Statement packages("select * from [购买私教] where [购买日期] between ?1 and ?2 order by [购买日期] desc limit 100");
    for (Statement *st : {&totals, &payments, &sales, &packages}) st->days(kMonthFrom, kMonthTo);
    byTurns(state, [] { yybbForm->BitBtn1Click(); }, [&] {
        for (Statement *st : {&totals, &payments, &sales, &packages}) st->run();
    });
}

// "统计" one row at a time: the three lists read whole, the payments one by one.
void BM_StatisticsBusinessMonthPerRow(benchmark::State &state) {
    club();
    const Params rq = dayRangeParams(kMonthFrom, kMonthTo);
    const DayRange month{kMonthFrom, kMonthTo};
    BusinessTotals perRow;
    for (auto _ : state) {
        for (Dataset *ds : {korvtDMForm->ADOQ_hycz, korvtDMForm->ADOQ_hyxfqk, korvtDMForm->ADOQ_gmsjqk}) {
            ds->close();
            ds->clearFilter();
            ds->setParams(rq);
            ds->open();
        }
        perRow = perrow::businessTotals(db(), month);
    }
    const BusinessTotals program = businessTotals(db(), month);
    if (moneyLabel(perRow.cashIncome()) != moneyLabel(program.cashIncome()) ||
        moneyLabel(perRow.renewal) != moneyLabel(program.renewal) ||
        moneyLabel(perRow.salesTotal()) != moneyLabel(program.salesTotal()) ||
        moneyLabel(perRow.discount) != moneyLabel(program.discount) || perRow.lessonsGiven != program.lessonsGiven)
        state.SkipWithError("the grouped totals differ from the per-row totals");
    state.counters["cash_income"] = program.cashIncome();
}

// ---- a year of consumption and of exchanges

// The list's "查询" for the year, the whole year or a card's rows, and the
// cells of the grid's first screen.
template <typename Form>
void queryYear(Form *form, bool byCard) {
    ui::setDate(form->DateEdit1, kYearFrom);
    ui::setDate(form->DateEdit2, kYearTo);
    form->Edit1->setText(byCard ? club().card : QString());
    form->BitBtn1Click();
    const QAbstractItemModel *m = static_cast<QTableView *>(form->DBGrid1)->model();
    for (int r = 0; r < 30 && r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) benchmark::DoNotOptimize(m->data(m->index(r, c)));
}

const char *kConsumptionFloor[] = {
    "select * from [会员消费] where [消费日期] between ?1 and ?2 order by [消费日期] desc limit 30",
    "select * from [会员消费] where [消费日期] between ?1 and ?2 and ([会员卡号] like '%'||?3||'%' or [会员姓名] like "
    "'%'||?3||'%') order by [消费日期] desc limit 30",
};
const char *kExchangeFloor[] = {
    "select * from [兑换商品] where [兑换日期] between ?1 and ?2 order by [兑换日期] desc limit 30",
    "select * from [兑换商品] where [兑换日期] between ?1 and ?2 and ([会员卡号] like '%'||?3||'%' or [会员姓名] like "
    "'%'||?3||'%') order by [兑换日期] desc limit 30",
};

void BM_StatisticsConsumptionYear(benchmark::State &state) {
    club();
    hyxftjForm->prepare();
    Statement floor(kConsumptionFloor[state.range(0)]);
    floor.days(kYearFrom, kYearTo);
    if (state.range(0)) floor.text(3, club().card);
    byTurns(state, [&] { queryYear(hyxftjForm, state.range(0)); }, [&] { floor.run(); });
}

// The per-row dataset: every line of the year read, the search tested on each.
void perRowList(Dataset *ds, const QString &search) {
    ds->close();
    ds->clearFilter();
    ds->setFilterPlace(Dataset::InRows);
    ds->setParams(dayRangeParams(kYearFrom, kYearTo));
    ds->open();
    ds->setFilter(cardOrNameContains(search));
    benchmark::DoNotOptimize(ds->rowCount());
}

void BM_StatisticsConsumptionYearPerRow(benchmark::State &state) {
    club();
    const QString search = state.range(0) ? club().card : QString();
    for (auto _ : state) perRowList(korvtDMForm->ADOQ_hyxftj, search);
    state.counters["lines"] = korvtDMForm->ADOQ_hyxftj->rowCount();
}

void BM_StatisticsExchangeYear(benchmark::State &state) {
    club();
    dhsptjForm->prepare();
    Statement floor(kExchangeFloor[state.range(0)]);
    floor.days(kYearFrom, kYearTo);
    if (state.range(0)) floor.text(3, club().card);
    byTurns(state, [&] { queryYear(dhsptjForm, state.range(0)); }, [&] { floor.run(); });
}

void BM_StatisticsExchangeYearPerRow(benchmark::State &state) {
    club();
    const QString search = state.range(0) ? club().card : QString();
    for (auto _ : state) perRowList(korvtDMForm->ADOQ_dhsptj, search);
    state.counters["exchanges"] = korvtDMForm->ADOQ_dhsptj->rowCount();
}
}  // namespace

#define STATS_BENCH(fn) BENCHMARK(fn)->Unit(benchmark::kMillisecond)->UseManualTime()
// 0 by day, 1 by month, 2 by type, 3 by sex
STATS_BENCH(BM_StatisticsVisitFlow)->DenseRange(0, 3)->Iterations(3);
STATS_BENCH(BM_StatisticsVisitFlowRule)->DenseRange(0, 3)->Iterations(3);
BENCHMARK(BM_StatisticsVisitFlowPerRow)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);
STATS_BENCH(BM_StatisticsAbsent30)->Iterations(3);
BENCHMARK(BM_StatisticsAbsent30PerRow)->Unit(benchmark::kMillisecond)->Iterations(1);
STATS_BENCH(BM_StatisticsBusinessMonth)->Iterations(20);
BENCHMARK(BM_StatisticsBusinessMonthPerRow)->Unit(benchmark::kMillisecond)->Iterations(3);
// 0 the whole year, 1 a card's lines
STATS_BENCH(BM_StatisticsConsumptionYear)->DenseRange(0, 1)->Iterations(20);
BENCHMARK(BM_StatisticsConsumptionYearPerRow)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1);
STATS_BENCH(BM_StatisticsExchangeYear)->DenseRange(0, 1)->Iterations(20);
BENCHMARK(BM_StatisticsExchangeYearPerRow)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1);

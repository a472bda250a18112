// Lockers on the generated club: 500 lockers and 20,000 rental records
// added to it. A rental (one commit), a series of 1,000 new lockers (one
// commit) and the locker management window opened with the first rows of
// its status list painted, each beside its floor (the fewest statements
// giving the same rows or the same stored rows, prepared once, through the
// C API, every column read).
//
//   YOGA_BENCH_DB=/tmp/bench-lockers.qzd QT_QPA_PLATFORM=offscreen build/yoga-bench --benchmark_filter=Locker

#include "bench/desk.h"
#include "bench/generate.h"
#include "data/clock.h"
#include "data/korvtdm.h"
#include "lockers/lockerrental.h"
#include "lockers/lockersetup.h"
#include "lockers/yggl.h"
#include "ui/grid.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QPixmap>

#include <random>

using namespace yoga;

namespace {
constexpr int kLockers = 500;
// Counts rows, not rentals: a rental and the return that ends it are two of them.
constexpr int kRentals = 20000;
// The floors' SQL and both series write this same 50 as a literal, so a new value has to be
// changed there too.
constexpr double kDeposit = 50;

Db &db() { return korvtDMForm->mainADOC; }
// Padded to three digits: 7 gives G007 and the last locker is G499. The leading G matters, because
// the series benchmarks clean up by deleting every number that starts with S.
QString lockerNumber(int i) { return QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')); }

// The desk's rentals in time order over two years, across lockers and
// members: a free locker is rented for one to twelve months, a rented one
// given back; the lockers still rented point to their renter and rental.
struct Lockers {
    QVector<qint64> ids;
    // Filled together with freeNumbers, so one index gives the id and the number of the same
    // locker.
    QVector<qint64> free;       // lockers left free at the end
    QVector<QString> freeNumbers;
    QVector<QString> renters;   // members who rent none, for the benchmarks
    Lockers() {
        bench::desk();
        // The fixed seed gives the same draws on each run, so runs are compared on the same
        // rentals. Adding or reordering a draw below changes all the rows after it.
        std::mt19937 rng(2107);
        Transaction t(db());
        for (int i = 0; i < kLockers; ++i) {
            db().exec(QStringLiteral("insert into [衣柜设置] ([衣柜编号],[衣柜名称],[押金],[状态]) values(:ygbh,:ygmc,:yj,:zt)"),
                      {{QStringLiteral("ygbh"), lockerNumber(i)},
                       {QStringLiteral("ygmc"), lockerNumber(i) + QStringLiteral("衣柜")},
                       {QStringLiteral("yj"), kDeposit},
                       {QStringLiteral("zt"), kLockerFree}});
            // ids[i] belongs to lockerNumber(i); the loops below rely on that shared index.
            ids << db().lastInsertId();
        }
        struct Current {
            QString card;
            qint64 rental = 0;
            QDate end;
        };
        // One entry per locker, by index; an empty card means the locker is free at that moment.
        QVector<Current> current(kLockers);
        QDateTime at(QDate(2024, 12, 21), QTime(9, 0));
        // 63,072,000 seconds over 20,000 rows is 3153 after integer division, about 52 minutes
        // between rows, so the last row falls just short of two years after the first.
        const qint64 step = 2LL * 365 * 24 * 3600 / kRentals;
        int nextMember = 0;
        for (int r = 0; r < kRentals; ++r) {
            at = at.addSecs(step);
            const int l = int(rng() % kLockers);
            Current &c = current[l];
            if (c.card.isEmpty()) {
                // Only cards from the first half of the members are handed out, a new one for each
                // rental until that half is used up. The second half stays without lockers for the
                // renters list.
                c.card = bench::cardNumber(nextMember++ % (bench::kMembers / 2));
                c.end = at.date().addMonths(1 + int(rng() % 12));
                db().exec(QStringLiteral("insert into [衣柜出租] ([会员卡号],[会员姓名],[会员类型],[衣柜编号],[登记日期],"
                                         "[出租状态],[起始日期],[截止日期],[租金],[押金],[备注]) "
                                         "values(:hykh,:hyxm,'',:ygbh,:djrq,:czzt,:qsrq,:jzrq,:zj,:yj,'')"),
                          {{QStringLiteral("hykh"), c.card},
                           {QStringLiteral("hyxm"), QStringLiteral("会员") + c.card},
                           {QStringLiteral("ygbh"), lockerNumber(l)},
                           {QStringLiteral("djrq"), at},
                           {QStringLiteral("czzt"), kRentalRow},
                           {QStringLiteral("qsrq"), at.date()},
                           {QStringLiteral("jzrq"), c.end},
                           {QStringLiteral("zj"), 20.0 * (1 + int(rng() % 12))},
                           {QStringLiteral("yj"), kDeposit}});
                // Has to be read before the next insert; the locker's row points to this rental at
                // the end.
                c.rental = db().lastInsertId();
            } else {
                // A return is a row of its own with rent 0 and the deposit negated, so the
                // deposits of a rental and its return add up to 0. It comes when the locker
                // happens to be drawn again, whatever its end date.
                db().exec(QStringLiteral("insert into [衣柜出租] ([会员卡号],[会员姓名],[衣柜编号],[登记日期],[出租状态],"
                                         "[租金],[押金]) values(:hykh,:hyxm,:ygbh,:djrq,:czzt,0,:yj)"),
                          {{QStringLiteral("hykh"), c.card},
                           {QStringLiteral("hyxm"), QStringLiteral("会员") + c.card},
                           {QStringLiteral("ygbh"), lockerNumber(l)},
                           {QStringLiteral("djrq"), at},
                           {QStringLiteral("czzt"), kReturnRow},
                           {QStringLiteral("yj"), -kDeposit}});
                // Emptying the card frees the locker, so its next draw rents it again.
                c = {};
            }
        }
        // Only the final state is written to the lockers: one drawn an even number of times, or
        // not at all, ends free, one drawn an odd number of times ends rented.
        for (int l = 0; l < kLockers; ++l) {
            const Current &c = current[l];
            if (c.card.isEmpty()) {
                free << ids[l];
                freeNumbers << lockerNumber(l);
                continue;
            }
            db().exec(QStringLiteral("update [衣柜设置] set [状态]=:zt,[会员卡号]=:hykh,[会员姓名]=:hyxm,[到期日期]=:dqrq,"
                                     "[出租编号]=:czbh where [编号]=:bh"),
                      {{QStringLiteral("zt"), kLockerRented},
                       {QStringLiteral("hykh"), c.card},
                       {QStringLiteral("hyxm"), QStringLiteral("会员") + c.card},
                       {QStringLiteral("dqrq"), c.end},
                       {QStringLiteral("czbh"), c.rental},
                       {QStringLiteral("bh"), ids[l]}});
            // The member's own row carries the locker number too, so a rental shows on both sides;
            // the floor's third statement writes the same column.
            db().exec(QStringLiteral("update [会员信息] set [衣柜编号]=:ygbh where [会员卡号]=:hykh"),
                      {{QStringLiteral("ygbh"), lockerNumber(l)}, {QStringLiteral("hykh"), c.card}});
        }
        t.commit();
        // members from the half that never rented
        for (int i = 0; i < 1000; ++i) renters << bench::cardNumber(bench::kMembers / 2 + i);
    }
};

Lockers &lockers() {
    // Built on the first call and then shared by all the benchmarks of the process. Each of them
    // therefore has to leave the free lockers and the renters as it found them.
    static Lockers l;
    return l;
}

struct Statement {
    sqlite3_stmt *st = nullptr;
    explicit Statement(const char *sql) {
        // A statement that does not compile ends the program here, so the other methods can rely
        // on st.
        if (sqlite3_prepare_v2(bench::desk().handle(), sql, -1, &st, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(bench::desk().handle()));
    }
    ~Statement() { sqlite3_finalize(st); }
    void text(int i, const QString &v) {
        const QByteArray u = v.toUtf8();
        // The index counts from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed
        // because u is gone when this method returns, before the statement runs.
        sqlite3_bind_text(st, i, u.constData(), u.size(), SQLITE_TRANSIENT);
    }
    void run() {
        // An insert or update gives no rows, so its first step does all the work and the column
        // loop is not entered.
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        // Makes the statement ready for the next run but keeps its bindings, so a value that does
        // not change needs to be bound only once.
        sqlite3_reset(st);
    }
};

void exec(const char *sql) { sqlite3_exec(bench::desk().handle(), sql, nullptr, nullptr, nullptr); }

// A free locker and a member without one, in turns; the locker is given back untimed.
void BM_LockerRentalCommit(benchmark::State &state) {
    Lockers &l = lockers();
    int i = 0;
    for (auto _ : state) {
        // The two lists wrap separately, each at its own size, so later rounds pair the lockers
        // with other members.
        const qint64 id = l.free[i % l.free.size()];
        const QDateTime now = Clock::now();
        const RentalOutcome out = rentLocker(db(), {id, l.renters[i % l.renters.size()], RentalKind::LongTerm,
                                                    now.date(), now.date().addDays(30), QStringLiteral("120"), {}, now});
        if (out.refusal) state.SkipWithError(qPrintable(out.refusal.text));
        state.PauseTiming();
        // Frees the locker and the member again, so that both can be rented when the index comes
        // back to them and when the next repetition starts from 0.
        returnLocker(db(), {id, {}, now});
        ++i;
        state.ResumeTiming();
    }
}

void BM_LockerRentalCommitFloor(benchmark::State &state) {
    Lockers &l = lockers();
    Statement rental("insert into [衣柜出租] ([会员卡号],[会员姓名],[会员类型],[衣柜编号],[登记日期],[出租状态],[起始日期],"
                     "[截止日期],[租金],[押金],[备注]) values(?1,?2,?3,?4,?5,'租用',?6,?7,120,50,'')");
    // last_insert_rowid() is the rental just inserted on this connection, so rental has to run
    // right before this statement, with no other insert between them.
    Statement locker("update [衣柜设置] set [状态]='已租',[会员卡号]=?1,[会员姓名]=?2,[会员类型]=?3,[到期日期]=?4,"
                     "[临时出租]=0,[出租编号]=last_insert_rowid() where [编号]=?5");
    Statement member("update [会员信息] set [衣柜编号]=?1 where [会员卡号]=?2");
    int i = 0;
    for (auto _ : state) {
        const qint64 id = l.free[i % l.free.size()];
        const QString card = l.renters[i % l.renters.size()];
        const QDateTime now = Clock::now();
        // Wraps at the same size as the id above; with another one the rental row would name a
        // different locker than the one updated.
        const QString &number = l.freeNumbers[i % l.free.size()];
        // Without an explicit transaction each of the three writes would commit on its own, and
        // the floor would pay for three commits instead of one.
        exec("begin");
        rental.text(1, card);
        rental.text(2, QStringLiteral("会员") + card);
        rental.text(3, QStringLiteral("月卡"));
        rental.text(4, number);
        rental.text(5, dateTimeText(now));
        rental.text(6, dateText(now.date()));
        rental.text(7, dateText(now.date().addDays(30)));
        rental.run();
        locker.text(1, card);
        locker.text(2, QStringLiteral("会员") + card);
        locker.text(3, QStringLiteral("月卡"));
        locker.text(4, dateText(now.date().addDays(30)));
        sqlite3_bind_int64(locker.st, 5, id);
        locker.run();
        member.text(1, number);
        member.text(2, card);
        member.run();
        exec("commit");
        state.PauseTiming();
        // The floor's rental is taken back by the same call as the program's, so both sides hand
        // the locker on in the same way.
        returnLocker(db(), {id, {}, now});
        ++i;
        state.ResumeTiming();
    }
}

// A series of 1,000 new lockers; they are deleted again untimed.
void BM_LockerSeries1000(benchmark::State &state) {
    // Called for its effect alone: the generated lockers are in the table before the timing
    // starts.
    lockers();
    int n = 0;
    for (auto _ : state) {
        // Gives S0-1 to S0-1000, then S1-1 and so on. n starts at 0 again in each repetition, so
        // the same numbers come back and the delete below has to have removed them.
        const QString prefix = QStringLiteral("S%1-").arg(n++);
        const Refusal r = addLockerSeries(db(), {QStringLiteral("1"), QStringLiteral("1000"), prefix,
                                                 QStringLiteral("50"), {}});
        if (r) state.SkipWithError(qPrintable(r.text));
        state.PauseTiming();
        exec("delete from [衣柜设置] where [衣柜编号] like 'S%'");
        state.ResumeTiming();
    }
}

void BM_LockerSeries1000Floor(benchmark::State &state) {
    lockers();
    Statement insert("insert into [衣柜设置] ([衣柜编号],[衣柜名称],[押金],[状态],[会员卡号],[会员姓名],[会员类型],"
                     "[到期日期],[备注],[临时出租],[出租编号]) values(?1,?2,50,'可用','','','',NULL,'',0,0)");
    int n = 0;
    for (auto _ : state) {
        const QString prefix = QStringLiteral("S%1-").arg(n++);
        exec("begin");
        // The program's side asks for 1 to 1000 in so many words, so the two sides do equal work
        // only while kMaxLockerSeries is 1000.
        for (int k = 1; k <= kMaxLockerSeries; ++k) {
            const QString number = prefix + QString::number(k);
            insert.text(1, number);
            insert.text(2, number + QStringLiteral("衣柜"));
            insert.run();
        }
        exec("commit");
        state.PauseTiming();
        exec("delete from [衣柜设置] where [衣柜编号] like 'S%'");
        state.ResumeTiming();
    }
}

// The rows the status list shows at once, from its laid-out viewport.
int statusScreenRows() {
    // Worked out once, and the window stays shown afterwards. The events have to be handled before
    // the viewport is measured, since its layout is settled only then. The division drops a partly
    // visible last row and the 1 adds it back: 400 pixels at 24 a row give 16 + 1 = 17.
    static const int rows = [] {
        lockers();
        ygglForm->prepare();
        ygglForm->show();
        QCoreApplication::processEvents();
        ui::DBGrid *g = ygglForm->DBGrid1;
        return g->viewport()->height() / g->verticalHeader()->defaultSectionSize() + 1;
    }();
    return rows;
}

// The window's opener: both lists read, the status list's first screen painted.
void BM_LockerStatusPage(benchmark::State &state) {
    // Called before the loop, so the first showing of the window is not timed.
    const int rows = statusScreenRows();
    for (auto _ : state) {
        ygglForm->prepare();
        // grab() renders the viewport at once into a pixmap, so the painting falls inside the
        // timing instead of waiting for a paint event.
        benchmark::DoNotOptimize(ygglForm->DBGrid1->viewport()->grab());
    }
    state.counters["rows"] = rows;
    state.counters["lockers"] = korvtDMForm->ADODS_ygzt->rowCount();
}

void BM_LockerStatusPageFloor(benchmark::State &state) {
    const int rows = statusScreenRows();
    Statement first("select * from [衣柜设置] order by [衣柜编号] limit ?1");
    // Bound once for all iterations, as run() keeps the bindings.
    sqlite3_bind_int(first.st, 1, rows);
    for (auto _ : state) first.run();
    state.counters["rows"] = rows;
}
}  // namespace

// The count is fixed because the library would otherwise choose it from the timed part alone,
// while each untimed return takes real time as well. It comes to 50 × 5 = 250 rentals a side.
BENCHMARK(BM_LockerRentalCommit)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LockerRentalCommitFloor)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LockerSeries1000)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LockerSeries1000Floor)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);
// Nothing here is undone untimed, so the library is left to choose the number of iterations.
BENCHMARK(BM_LockerStatusPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LockerStatusPageFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

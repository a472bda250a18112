// The member list and the changes of one member on a club of 100,000
// members, 5,000,000 visits and 300,000 payments, each beside its floor
// (the fewest statements giving the same screen or the same rows, prepared
// once, through the C API, every column read):
//   - the list opened on every member, and narrowed by a card-type node;
//   - the advanced query with three criteria, one that fills a screen at
//     once and one that only a few members meet (it reads every member);
//   - a card change of a member with 200 visits and 50 payments, and a
//     member deleted with everything he has: one commit each;
//   - the memory of the program with the list open on every member.
//
//   YOGA_BENCH_DB=/tmp/bench-members.qzd QT_QPA_PLATFORM=offscreen build/yoga-bench --benchmark_filter=Member
//   (the memory alone, so that nothing before it raises the peak:
//    ... --benchmark_filter=MemberListMemory)
//
// The club is made once at $YOGA_BENCH_DB by the generator below, visits and
// payments in time order across the members as a desk writes them.

#include "bench/desk.h"
#include "bench/generate.h"
#include "data/korvtdm.h"
#include "data/lookups.h"
#include "frontdesk/memberquery.h"
#include "maintenance/newdatabase.h"
#include "members/hyxx.h"
#include "members/memberchanges.h"
#include "members/memberlist.h"
#include "ui/grid.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>

#include <random>

using namespace yoga;

namespace {
constexpr int kPayments = 300000;
// The member whose card is changed: 200 visits and 50 payments among the others'.
const QString kChanged = QStringLiteral("B0000001");
const QString kChangedTo = QStringLiteral("B0000002");
constexpr int kChangedVisits = 200, kChangedPayments = 50;

QString q(const char *s) { return QString::fromUtf8(s); }

// The club as a desk fills it: members, then visits and payments in time
// order, each to a member drawn at random (every 25,000th visit and 6,000th
// payment to the member whose card is changed), leave and sales now and then,
// and lockers, a tenth of them rented.
void makeClub(const QString &path) {
    createDatabase(path, QStringLiteral("pq53zs41mebv"), QStringLiteral("0472"));
    Db db;
    db.open(path, QStringLiteral("pq53zs41mebv"));
    std::mt19937 rng(42);
    Transaction t(db);
    db.exec(q("insert into [会员卡类型] ([类型编号],[类型名称],[有效次数],[有效天数],[售价],[折扣率]) values "
              "('01','年卡',0,365,3000,0.9),('02','次卡',50,0,1000,1),('03','季卡',0,90,900,0.95)"));
    const QStringList types{q("年卡"), q("次卡"), q("季卡")};
    const QDate base(2024, 1, 1);
    const auto member = [&](const QString &card, int i) {
        const QDate joined = base.addDays(int(rng() % 1000));
        db.exec(q("insert into [会员信息] ([会员卡号],[会员姓名],[会员类型],[移动电话],[加入时间],[开卡日期],[到期日期],"
                  "[会员状态],[会员生日],[有效次数],[有效天数],[卡内余额]) values (:k,:n,:t,:m,:j,:o,:e,:s,:b,:v,:d,:y)"),
                {{q("k"), card},
                 {q("n"), q("会员%1").arg(i)},
                 {q("t"), types[i % 3]},
                 {q("m"), q("139%1").arg(i, 8, 10, QLatin1Char('0'))},
                 {q("j"), joined},
                 {q("o"), joined},
                 {q("e"), i % 3 == 1 ? QVariant() : QVariant(joined.addDays(i % 3 == 0 ? 365 : 90))},
                 {q("s"), i % 50 == 7 ? q("禁用") : q("可用")},
                 {q("b"), q("%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                 {q("v"), i % 3 == 1 ? 50 : 0},
                 {q("d"), i % 3 == 0 ? 365 : (i % 3 == 2 ? 90 : 0)},
                 {q("y"), double(i % 500)}});
    };
    for (int i = 0; i < bench::kMembers; ++i) member(bench::cardNumber(i), i);
    member(kChanged, bench::kMembers);

    const auto someCard = [&] { return bench::cardNumber(int(rng() % bench::kMembers)); };
    const qint64 span = 1000LL * 86400;
    const QDateTime start(base, QTime(8, 0));
    for (int v = 0; v < bench::kVisits; ++v) {
        const QString card = (v + 1) % (bench::kVisits / kChangedVisits) == 0 ? kChanged : someCard();
        db.exec(q("insert into [会员登记] ([会员卡号],[会员姓名],[会员类型],[上课次数],[登记时间],[操作员]) "
                  "values (:k,'',:t,1,:d,'超级用户')"),
                {{q("k"), card}, {q("t"), types[v % 3]}, {q("d"), start.addSecs(span * v / bench::kVisits)}});
    }
    for (int p = 0; p < kPayments; ++p) {
        const QString card = (p + 1) % (kPayments / kChangedPayments) == 0 ? kChanged : someCard();
        db.exec(q("insert into [会员充值] ([充值日期],[会员卡号],[充值金额],[实际存入金额],[充值说明],[操作员]) "
                  "values (:d,:k,1000,1000,'会员交费','超级用户')"),
                {{q("d"), start.addSecs(span * p / kPayments)}, {q("k"), card}});
        if (p % 30 == 0)
            db.exec(q("insert into [会员请假] ([会员卡号],[请假日期],[开始日期],[结束日期],[请假天数]) values (:k,:a,:a,:a,0)"),
                    {{q("k"), card}, {q("a"), start.addSecs(span * p / kPayments).date()}});
        if (p % 10 == 0)
            db.exec(q("insert into [会员消费] ([消费日期],[会员卡号],[商品编号],[商品名称],[单价],[数量],[折扣率],[总金额]) "
                      "values (:d,:k,'000001','瑜伽垫',100,1,1,100)"),
                    {{q("d"), start.addSecs(span * p / kPayments)}, {q("k"), card}});
    }
    for (int l = 0; l < 500; ++l)
        db.exec(q("insert into [衣柜设置] ([衣柜编号],[状态],[会员卡号]) values (:n,:s,:k)"),
                {{q("n"), q("G%1").arg(l, 3, 10, QLatin1Char('0'))},
                 {q("s"), l % 10 == 0 ? q("已租") : q("可用")},
                 {q("k"), l % 10 == 0 ? bench::cardNumber(l * 97) : QString()}});
    t.commit();
}

// The program started on the club; made before the desk copies it.
bench::Desk &club() {
    static bench::Desk *d = [] {
        const QString path = qEnvironmentVariable("YOGA_BENCH_DB", QStringLiteral("/tmp/yoga-bench.qzd"));
        if (!QFileInfo::exists(path)) makeClub(path);
        bench::Desk *desk = &bench::desk();
        if (!memberRow(korvtDMForm->mainADOC, kChanged) && !memberRow(korvtDMForm->mainADOC, kChangedTo))
            qFatal("%s was not made by the members benchmark: give it a path of its own (YOGA_BENCH_DB)", qPrintable(path));
        return desk;
    }();
    return *d;
}

Db &db() { return korvtDMForm->mainADOC; }
ui::DBGrid *grid() { return hyxxForm->DBGrid1; }

// The rows the list's grid shows at once, from its laid-out viewport.
int screenRows() {
    static const int rows = [] {
        hyxxForm->prepare();
        hyxxForm->show();
        QCoreApplication::processEvents();
        const int n = grid()->viewport()->height() / grid()->verticalHeader()->defaultSectionSize() + 1;
        hyxxForm->reject();
        return n;
    }();
    return rows;
}

// What the grid reads to paint its first screen: every cell's text.
void readScreen(int rows) {
    const QAbstractItemModel *m = static_cast<QTableView *>(grid())->model();
    for (int r = 0; r < rows && r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) benchmark::DoNotOptimize(m->data(m->index(r, c)));
}

// Statements prepared once; a run steps each to its end (or its first
// `rows` rows, bound as ?1 where the statement has a limit), every column read.
struct Floor {
    std::vector<sqlite3_stmt *> st;
    Floor() = default;
    explicit Floor(std::initializer_list<const char *> sql) {
        for (const char *s : sql) {
            sqlite3_stmt *p = nullptr;
            if (sqlite3_prepare_v2(club().handle(), s, -1, &p, nullptr) != SQLITE_OK)
                qFatal("%s: %s", s, sqlite3_errmsg(club().handle()));
            st.push_back(p);
        }
    }
    ~Floor() {
        for (sqlite3_stmt *p : st) sqlite3_finalize(p);
    }
    void text(int stmt, int index, const QString &value) {
        const QByteArray u = value.toUtf8();
        sqlite3_bind_text(st[stmt], index, u.constData(), u.size(), SQLITE_TRANSIENT);
    }
    int run(int rows = 0) {
        int read = 0;
        for (sqlite3_stmt *p : st) {
            if (rows > 0 && sqlite3_bind_parameter_index(p, "?1") > 0) sqlite3_bind_int(p, 1, rows);
            int rc;
            while ((rc = sqlite3_step(p)) == SQLITE_ROW) {
                ++read;
                for (int c = 0; c < sqlite3_column_count(p); ++c) benchmark::DoNotOptimize(sqlite3_column_text(p, c));
            }
            if (rc != SQLITE_DONE) qFatal("%s", sqlite3_errmsg(club().handle()));
            sqlite3_reset(p);
        }
        return read;
    }
};

const char *kTypeNames = "select [类型名称] from [会员卡类型]";

QTreeWidgetItem *typeNode(const QString &type) {
    return hyxxForm->TreeView1->findItems(type, Qt::MatchExactly | Qt::MatchRecursive).value(0);
}

void BM_MemberListOpen(benchmark::State &state) {
    club();
    const int rows = screenRows();
    for (auto _ : state) {
        hyxxForm->prepare();
        readScreen(rows);
        state.PauseTiming();
        hyxxForm->reject();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

// The same with the window shown and its grid painted.
void BM_MemberListOpenPainted(benchmark::State &state) {
    club();
    screenRows();
    for (auto _ : state) {
        hyxxForm->prepare();
        hyxxForm->show();
        grid()->viewport()->repaint();
        state.PauseTiming();
        hyxxForm->reject();
        state.ResumeTiming();
    }
}

void BM_MemberListOpenFloor(benchmark::State &state) {
    club();
    const int rows = screenRows();
    Floor floor{kTypeNames, "select * from [会员信息] where [会员状态]='可用' order by [会员卡号] limit ?1"};
    for (auto _ : state) floor.run(rows);
}

void BM_MemberListTypeNode(benchmark::State &state) {
    club();
    const int rows = screenRows();
    for (auto _ : state) {
        state.PauseTiming();
        hyxxForm->prepare();
        state.ResumeTiming();
        hyxxForm->TreeView1Click(typeNode(q("季卡")));
        readScreen(rows);
        state.PauseTiming();
        hyxxForm->reject();
        state.ResumeTiming();
    }
}

void BM_MemberListTypeNodeFloor(benchmark::State &state) {
    club();
    const int rows = screenRows();
    Floor floor{"select * from [会员信息] where [会员状态]='可用' and [会员类型]='季卡' order by [会员卡号] limit ?1"};
    for (auto _ : state) floor.run(rows);
}

// Three criteria: 季卡, a birthday range, a piece of the name.
MemberQuery threeCriteria(const char *fromDay, const char *toDay, const char *name) {
    MemberQuery m;
    m.type = q("季卡");
    m.birthday = MemberQuery::Birthdays{q("3"), q(fromDay), q("3"), q(toDay)};
    m.name = q(name);
    return m;
}

void runQuery(benchmark::State &state, const MemberQuery &query) {
    club();
    const int rows = screenRows();
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hyxxForm->prepare();
        state.ResumeTiming();
        korvtDMForm->ADODS_hyxx->setFilter(memberQueryFilter(query).condition);  // what 确定 does
        readScreen(rows);
        state.PauseTiming();
        found = korvtDMForm->ADODS_hyxx->rowCount();
        hyxxForm->reject();
        state.ResumeTiming();
    }
    state.counters["rows_held"] = found;
}

// The floor of the screen, or of the rows the list reads at first (firstRows).
void runQueryFloor(benchmark::State &state, const char *fromDay, const char *toDay, const char *name,
                   bool firstRows = false) {
    club();
    const int rows = firstRows ? Dataset::kFirstRows : screenRows();
    Floor floor{"select * from [会员信息] where [会员类型]='季卡' and [会员生日]>=?2 and [会员生日]<=?3 "
                "and instr([会员姓名],?4)>0 order by [会员卡号] limit ?1"};
    floor.text(0, 2, q("03-%1").arg(q(fromDay), 2, QLatin1Char('0')));
    floor.text(0, 3, q("03-%1").arg(q(toDay), 2, QLatin1Char('0')));
    floor.text(0, 4, q(name));
    int found = 0;
    for (auto _ : state) found = floor.run(rows);
    state.counters["rows"] = found;
}

void BM_MemberQueryMarch(benchmark::State &state) { runQuery(state, threeCriteria("1", "31", "9")); }
void BM_MemberQueryMarchFloor(benchmark::State &state) { runQueryFloor(state, "1", "31", "9"); }
void BM_MemberQueryMarchFirstRowsFloor(benchmark::State &state) { runQueryFloor(state, "1", "31", "9", true); }
// Few members meet it: every member is read to find them.
void BM_MemberQueryRare(benchmark::State &state) { runQuery(state, threeCriteria("3", "3", "99")); }
void BM_MemberQueryRareFloor(benchmark::State &state) { runQueryFloor(state, "3", "3", "99"); }
void BM_MemberQueryRareFirstRowsFloor(benchmark::State &state) { runQueryFloor(state, "3", "3", "99", true); }

qint64 rowsOf(const char *table, const QString &card) {
    return db().query(q("select count(*) from ") + sqlName(q(table)) + q(" where [会员卡号]=:hykh"), {{q("hykh"), card}})
        .first()
        .at(0)
        .toLongLong();
}

// The card moves back and forth, one commit each.
void BM_MemberCardChange(benchmark::State &state) {
    club();
    QString from = memberRow(db(), kChanged) ? kChanged : kChangedTo;
    for (auto _ : state) {
        const QString to = from == kChanged ? kChangedTo : kChanged;
        if (CardChangeCascade(db(), from, to)) state.SkipWithError("refused");
        from = to;
    }
    state.counters["visits"] = double(rowsOf("会员登记", from));
    state.counters["payments"] = double(rowsOf("会员充值", from));
}

// The writes alone: the twelve updates in one transaction.
void BM_MemberCardChangeFloor(benchmark::State &state) {
    club();
    QString from = memberRow(db(), kChanged) ? kChanged : kChangedTo;
    std::vector<QByteArray> sql{"BEGIN"};
    for (const QString &table : kMemberJournals + QStringList{q("衣柜设置"), q("会员信息")})
        sql.push_back((q("update ") + sqlName(table) + q(" set [会员卡号]=?2 where [会员卡号]=?3")).toUtf8());
    sql.push_back("COMMIT");
    std::vector<const char *> texts;
    for (const QByteArray &t : sql) texts.push_back(t.constData());
    Floor floor{};
    for (const char *t : texts) {
        sqlite3_stmt *p = nullptr;
        sqlite3_prepare_v2(club().handle(), t, -1, &p, nullptr);
        floor.st.push_back(p);
    }
    for (auto _ : state) {
        const QString to = from == kChanged ? kChangedTo : kChanged;
        for (size_t k = 1; k + 1 < floor.st.size(); ++k) {
            floor.text(int(k), 2, to);
            floor.text(int(k), 3, from);
        }
        floor.run();
        from = to;
    }
}

// Members with their ordinary history (about 50 visits, 3 payments), a
// different one each time: the program's and the floor's never meet.
QString victim(int k, bool floor) { return bench::cardNumber(1000 + (2 * k + (floor ? 1 : 0)) * 331); }

void BM_MemberDelete(benchmark::State &state) {
    club();
    static int k = 0;
    for (auto _ : state) {
        if (!MemberDeleteCascade(db(), victim(k++, false))) state.SkipWithError("no such member");
    }
}

void BM_MemberDeleteFloor(benchmark::State &state) {
    club();
    std::vector<QByteArray> sql{"BEGIN"};
    for (const QString &table : kMemberJournals)
        sql.push_back((q("delete from ") + sqlName(table) + q(" where [会员卡号]=?2")).toUtf8());
    sql.push_back("update [衣柜设置] set [状态]='可用',[会员卡号]='',[会员姓名]='',[会员类型]='',[到期日期]=Null,"
                  "[临时出租]=0,[出租编号]=0 where [会员卡号]=?2");
    sql.push_back("delete from [会员信息] where [会员卡号]=?2");
    sql.push_back("COMMIT");
    Floor floor{};
    for (const QByteArray &t : sql) {
        sqlite3_stmt *p = nullptr;
        sqlite3_prepare_v2(club().handle(), t.constData(), -1, &p, nullptr);
        floor.st.push_back(p);
    }
    static int k = 0;
    for (auto _ : state) {
        const QString card = victim(k++, true);
        for (size_t i = 1; i + 1 < floor.st.size(); ++i) floor.text(int(i), 2, card);
        floor.run();
    }
}

// The whole program with the list open on every member and painted; then
// the rare query, which holds only the members it found.
void BM_MemberListMemory(benchmark::State &state) {
    club();
    for (auto _ : state) {
        hyxxForm->prepare();
        hyxxForm->show();
        grid()->viewport()->repaint();
        QCoreApplication::processEvents();
        state.counters["open_peak_MB"] = double(bench::statusKb("VmHWM:")) / 1024.0;
        const qint64 before = bench::heapInUse();
        korvtDMForm->ADODS_hyxx->setFilter(memberQueryFilter(threeCriteria("3", "3", "99")).condition);
        grid()->viewport()->repaint();
        state.counters["query_held_MB"] = double(bench::heapInUse() - before) / (1024.0 * 1024.0);
        state.counters["query_peak_MB"] = double(bench::statusKb("VmHWM:")) / 1024.0;
        hyxxForm->reject();
    }
}
}  // namespace

#define MEMBER_BENCH(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
MEMBER_BENCH(BM_MemberListOpen);
MEMBER_BENCH(BM_MemberListOpenPainted);
MEMBER_BENCH(BM_MemberListOpenFloor);
MEMBER_BENCH(BM_MemberListTypeNode);
MEMBER_BENCH(BM_MemberListTypeNodeFloor);
MEMBER_BENCH(BM_MemberQueryMarch);
MEMBER_BENCH(BM_MemberQueryMarchFloor);
MEMBER_BENCH(BM_MemberQueryMarchFirstRowsFloor);
MEMBER_BENCH(BM_MemberQueryRare);
MEMBER_BENCH(BM_MemberQueryRareFloor);
MEMBER_BENCH(BM_MemberQueryRareFirstRowsFloor);
MEMBER_BENCH(BM_MemberCardChange);
MEMBER_BENCH(BM_MemberCardChangeFloor);
BENCHMARK(BM_MemberDelete)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_MemberDeleteFloor)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_MemberListMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

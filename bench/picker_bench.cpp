// The member picker on every member of the generated club: its first screen
// of rows, as the desk opens it and after a search that only the last member
// matches, each beside its floor (one statement through the C API giving the
// same rows, every column read); the old way (every row read at open) for
// comparison; and the memory of the list once every member is read.
//
//   QT_QPA_PLATFORM=offscreen build/yoga-bench --benchmark_filter=Picker

#include "bench/desk.h"
#include "bench/generate.h"
#include "data/korvtdm.h"
#include "frontdesk/xzjsr.h"
#include "ui/grid.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>


using namespace yoga;

namespace {
// The rows the picker's grid shows at once, from its laid-out viewport.
int screenRows() {
    static const int rows = [] {
        xzjsrForm->prepare(TxzjsrForm::FrontDeskCaller);
        xzjsrForm->show();
        QCoreApplication::processEvents();
        ui::DBGrid *g = xzjsrForm->DBGrid1;
        const int n = g->viewport()->height() / g->verticalHeader()->defaultSectionSize() + 1;
        xzjsrForm->hide();
        korvtDMForm->ADODS_jsrxx->close();
        return n;
    }();
    return rows;
}

// What the grid reads to paint its first screen: every cell's text.
void readScreen(int rows) {
    const QAbstractItemModel *m = static_cast<QTableView *>(xzjsrForm->DBGrid1)->model();
    for (int r = 0; r < rows && r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) benchmark::DoNotOptimize(m->data(m->index(r, c)));
}

// One statement prepared once: its first `rows` rows stepped, every column read.
struct Floor {
    sqlite3_stmt *st = nullptr;
    Floor(const char *sql) { sqlite3_prepare_v2(bench::desk().handle(), sql, -1, &st, nullptr); }
    ~Floor() { sqlite3_finalize(st); }
    void run(int rows) {
        sqlite3_bind_int(st, 1, rows);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        sqlite3_reset(st);
    }
};

// The last member's name: the search steps through every member to find him.
const QString kLastName = QStringLiteral("会员%1").arg(bench::kMembers - 1);

void BM_PickerFirstScreen(benchmark::State &state) {
    bench::desk();
    const int rows = screenRows();
    for (auto _ : state) {
        xzjsrForm->prepare(TxzjsrForm::FrontDeskCaller);
        readScreen(rows);
        state.PauseTiming();
        korvtDMForm->ADODS_jsrxx->close();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void BM_PickerFirstScreenFloor(benchmark::State &state) {
    bench::desk();
    const int rows = screenRows();
    Floor floor("select [会员卡号],[会员姓名],[会员类型],[加入时间],[备注说明] from [会员信息] order by [会员卡号] limit ?1");
    for (auto _ : state) floor.run(rows);
    state.counters["rows"] = rows;
}

// The search typed on a list just opened: it reads every member once.
void BM_PickerSearchFirstScreen(benchmark::State &state) {
    bench::desk();
    const int rows = screenRows();
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        xzjsrForm->prepare(TxzjsrForm::FrontDeskCaller);
        state.ResumeTiming();
        xzjsrForm->Edit1->setText(kLastName);
        readScreen(rows);
        state.PauseTiming();
        found = korvtDMForm->ADODS_jsrxx->rowCount();
        korvtDMForm->ADODS_jsrxx->close();
        state.ResumeTiming();
    }
    state.counters["found"] = found;
}

// The next keystrokes: the rows read are held and filtered here.
void BM_PickerSearchAgain(benchmark::State &state) {
    bench::desk();
    const int rows = screenRows();
    xzjsrForm->prepare(TxzjsrForm::FrontDeskCaller);
    xzjsrForm->Edit1->setText(kLastName);
    const QString texts[] = {kLastName.left(kLastName.size() - 1), kLastName};  // a backspace, the key again
    int k = 0;
    for (auto _ : state) {
        xzjsrForm->Edit1->setText(texts[k++ % 2]);
        readScreen(rows);
    }
    korvtDMForm->ADODS_jsrxx->close();
}

void BM_PickerSearchFirstScreenFloor(benchmark::State &state) {
    bench::desk();
    const int rows = screenRows();
    Floor floor("select [会员卡号],[会员姓名],[会员类型],[加入时间],[备注说明] from [会员信息] "
                "where instr([会员卡号],?2)>0 or instr([会员姓名],?2)>0 order by [会员卡号] limit ?1");
    const QByteArray name = kLastName.toUtf8();
    sqlite3_bind_text(floor.st, 2, name.constData(), name.size(), SQLITE_TRANSIENT);
    for (auto _ : state) floor.run(rows);
}

// Before: the picker read every member when it opened.
void BM_PickerAllRowsAtOpen(benchmark::State &state) {
    bench::desk();
    const int rows = screenRows();
    for (auto _ : state) {
        korvtDMForm->ADODS_jsrxx->open();
        readScreen(rows);
        state.PauseTiming();
        korvtDMForm->ADODS_jsrxx->close();
        state.ResumeTiming();
    }
}

void BM_PickerEveryMemberMemory(benchmark::State &state) {
    bench::desk();
    screenRows();
    Dataset *list = korvtDMForm->ADODS_jsrxx;
    qint64 before = 0, after = 0;
    for (auto _ : state) {
        before = bench::heapInUse();
        xzjsrForm->prepare(TxzjsrForm::FrontDeskCaller);
        list->fetchAll();
        after = bench::heapInUse();
        state.counters["members"] = list->rowCount();
        list->close();
    }
    state.counters["list_MB"] = double(after - before) / (1024.0 * 1024.0);
    state.counters["process_peak_MB"] = double(bench::statusKb("VmHWM:")) / 1024.0;
}
}  // namespace

BENCHMARK(BM_PickerFirstScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PickerFirstScreenFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PickerSearchFirstScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PickerSearchFirstScreenFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PickerSearchAgain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PickerAllRowsAtOpen)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PickerEveryMemberMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

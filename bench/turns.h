#pragma once
// A path and its floor timed by turns in the same loop, the floor first every
// other time, so that both see the same machine; the time reported is the
// program's, the counters give both and their ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <type_traits>

namespace yoga::bench {

using Clock2 = std::chrono::steady_clock;
inline double seconds(Clock2::duration d) { return std::chrono::duration<double>(d).count(); }

// Times a turn; a turn that returns its own time (seconds) leaves out what it must.
template <typename Turn>
double timed(Turn &&turn, int i) {
    const auto start = Clock2::now();
    if constexpr (std::is_same_v<decltype(turn(i)), double>) {
        return turn(i);
    } else {
        turn(i);
        return seconds(Clock2::now() - start);
    }
}

// setUp runs before each turn and is not timed.
template <typename Program, typename Floor, typename SetUp>
void besideFloor(benchmark::State &state, Program &&program, Floor &&floor, SetUp &&setUp) {
    double p = 0, f = 0;
    int n = 0;
    for (auto _ : state) {
        const bool floorFirst = n % 2 == 1;
        if (floorFirst) {
            setUp();
            f += timed(floor, n);
        }
        setUp();
        const double t = timed(program, n);
        if (!floorFirst) {
            setUp();
            f += timed(floor, n);
        }
        p += t;
        state.SetIterationTime(t);
        ++n;
    }
    state.counters["program_ms"] = p / n * 1e3;
    state.counters["floor_ms"] = f / n * 1e3;
    state.counters["ratio"] = p / f;
}
template <typename Program, typename Floor>
void besideFloor(benchmark::State &state, Program &&program, Floor &&floor) {
    besideFloor(state, program, floor, [] {});
}

}  // namespace yoga::bench

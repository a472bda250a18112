#!/usr/bin/env bash
# Configures and builds the program, its tools, tests and benchmarks into build/.
# BUILD_JOBS sets the number of parallel jobs (default: every core).
# Warnings are errors for the program and the tests alike, so that the run and
# the test command share one configuration and never rebuild each other's work.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYOGA_BENCH=ON \
  -DYOGA_WERROR=ON "${launcher[@]}" "$@" >/dev/null
cmake --build build --parallel "${BUILD_JOBS:-$(nproc)}"

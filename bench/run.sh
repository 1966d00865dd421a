#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
# Liquidsoap: what the automation benchmark compares its crossfaded run with.
bash scripts/setup-deps.sh liquidsoap
BUILD_DIR=${BUILD_DIR:-build/bench}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DONDALIS_BUILD_TESTS=OFF -DONDALIS_BUILD_BENCH=ON
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target ondalis_bench ondalis_gui_bench ondalis_script_bench
"$BUILD_DIR/bench/ondalis_bench" "$@"
"$BUILD_DIR/bench/ondalis_gui_bench" "$@"
"$BUILD_DIR/bench/ondalis_script_bench" "$@"

#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them.
#   BENCH_TARGETS  the benchmark programs to build and run (default: all of them), e.g.
#                  "ondalis_server_bench" for the servers beside their peers alone
set -euo pipefail
cd "$(dirname "$0")/.."
# Liquidsoap: what the automation benchmark compares its crossfaded run with.
bash scripts/setup-deps.sh liquidsoap
BUILD_DIR=${BUILD_DIR:-build/bench}
read -ra targets <<<"${BENCH_TARGETS:-ondalis_bench ondalis_automation_bench ondalis_gui_bench ondalis_script_bench ondalis_server_bench}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DONDALIS_BUILD_TESTS=OFF -DONDALIS_BUILD_BENCH=ON
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target "${targets[@]}"
for target in "${targets[@]}"; do
  "$BUILD_DIR/bench/$target" "$@"
done

#!/usr/bin/env bash
# Builds the fuzz targets with libFuzzer (clang, address and undefined-behaviour sanitizers)
# and runs each for the given time, one after another (FUZZ_PARALLEL=n runs n at once).
# Usage: scripts/fuzz.sh [seconds] [target...]   (default: 60 seconds, every target)
# Targets are the folders of fuzz/corpus (decode_stream, playlist, ...). New corpus entries,
# crashes and logs stay in build/fuzz/work/<target>/ (FUZZ_BUILD_DIR overrides build/fuzz);
# the committed seeds in fuzz/corpus are only read. Exits non-zero when a target found a
# crash; its input is in build/fuzz/work/<target>/crashes/. A target stops at its first
# finding; FUZZ_KEEP_GOING=1 runs it in libFuzzer's fork mode, which goes on after crashes,
# out-of-memory inputs and time-outs for the whole time and keeps each of them.
# FUZZ_RSS_LIMIT_MB (default 2560) and FUZZ_MALLOC_LIMIT_MB (default 512) set the memory that
# counts as a finding: the whole process, and a single allocation.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-60}
shift || true
BUILD_DIR=${FUZZ_BUILD_DIR:-build/fuzz}
PARALLEL=${FUZZ_PARALLEL:-1}
JOBS=${FUZZ_JOBS:-6}
RSS_LIMIT_MB=${FUZZ_RSS_LIMIT_MB:-2560}
MALLOC_LIMIT_MB=${FUZZ_MALLOC_LIMIT_MB:-512}
KEEP_GOING=()
if [[ ${FUZZ_KEEP_GOING:-0} == 1 ]]; then
  KEEP_GOING=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1)
fi

if (($# > 0)); then
  TARGETS=("$@")
else
  TARGETS=()
  for folder in fuzz/corpus/*/; do
    TARGETS+=("$(basename "$folder")")
  done
fi
for target in "${TARGETS[@]}"; do
  [[ -d "fuzz/corpus/$target" ]] || { echo "fuzz: no target $target (see fuzz/corpus)" >&2; exit 2; }
done

# clang and its libFuzzer runtime are needed by this build only.
bash scripts/setup-deps.sh clang libclang-rt-dev
# -O1 with assertions kept: faster than a debug build, and Q_ASSERT still checks.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_COMPILER=clang++ -DONDALIS_FUZZ=ON -DONDALIS_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" --parallel "$JOBS" --target "${TARGETS[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_target() {
  local target=$1
  local work="$BUILD_DIR/work/$target"
  mkdir -p "$work/corpus" "$work/crashes"
  # New inputs go to the first folder only; the seeds are read as a second corpus.
  # A single allocation above the malloc limit counts as a finding, as does an input that runs 25 s.
  "$BUILD_DIR/fuzz/fuzz_$target" -max_total_time="$SECONDS_EACH" -timeout=25 -rss_limit_mb="$RSS_LIMIT_MB" \
    -malloc_limit_mb="$MALLOC_LIMIT_MB" -print_final_stats=1 -artifact_prefix="$work/crashes/" "${KEEP_GOING[@]}" \
    "$work/corpus" "fuzz/corpus/$target" >"$work/fuzz.log" 2>&1 || true
}

summary() {
  local target=$1
  local work="$BUILD_DIR/work/$target"
  local log="$work/fuzz.log"
  local runs cov ft crashes
  # The final count, or in fork mode the count of the last status line.
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' ||
    grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#' || echo "?")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo "?")
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo "?")
  crashes=$(find "$work/crashes" -type f | wc -l)
  printf '%-18s runs %-10s cov %-6s ft %-7s corpus %-5s findings %s\n' "$target" "$runs" "$cov" "$ft" \
    "$(find "$work/corpus" -type f | wc -l)" "$crashes"
  ((crashes == 0))
}

pids=()
for target in "${TARGETS[@]}"; do
  echo "fuzz: $target for $SECONDS_EACH s (log: $BUILD_DIR/work/$target/fuzz.log)"
  run_target "$target" &
  pids+=($!)
  if ((${#pids[@]} >= PARALLEL)); then
    wait "${pids[0]}"
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid"
done

status=0
for target in "${TARGETS[@]}"; do
  summary "$target" || status=1
done
exit $status

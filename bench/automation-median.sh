#!/usr/bin/env bash
# Runs the automation benchmark RUNS times (default 5) on the machine as it is and as many times
# with every core busy, alternating the two, and prints each run and the min, median and max of
# each kind: a load that comes and goes between runs weighs on both halves alike. The busy load
# is one spinning process per core, started before each busy run and stopped after it.
#
#   bench/automation-median.sh            # builds the benchmarks in Release (BUILD_DIR, default build/bench)
#   RUNS=7 bench/automation-median.sh
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${RUNS:-5}
if ! [[ "$RUNS" =~ ^[0-9]+$ ]] || ((RUNS < 1)); then
  echo "automation-median: RUNS must be a positive number, not '$RUNS'" >&2
  exit 2
fi
# Liquidsoap: what the benchmark compares its crossfaded run with.
bash scripts/setup-deps.sh liquidsoap
BUILD_DIR=${BUILD_DIR:-build/bench}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DONDALIS_BUILD_TESTS=OFF -DONDALIS_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target ondalis_automation_bench >/dev/null
bench="$BUILD_DIR/bench/ondalis_automation_bench"

results=$(mktemp -d)
spinners=()
stop_spinners() {
  local pid
  for pid in "${spinners[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  spinners=()
}
trap 'stop_spinners; rm -rf "$results"' EXIT

# One run into $results/<kind>-<n>.json; the load averages beside it as the run began and as it
# ended (the minute's average of a busy run only shows the spinners by its end).
run_once() {
  local kind=$1 n=$2
  uptime | sed 's/.*load average: //' >"$results/$kind-$n.load"
  "$bench" --benchmark_filter='^BM_AutomationRunOfMP3Tracks/' --benchmark_out="$results/$kind-$n.json" \
    --benchmark_out_format=json >/dev/null 2>"$results/$kind-$n.err" || {
    echo "automation-median: the $kind run $n failed:" >&2
    cat "$results/$kind-$n.err" >&2
    exit 1
  }
  uptime | sed 's/.*load average: / -> /' >>"$results/$kind-$n.load"
}

cores=$(nproc)
for ((n = 1; n <= RUNS; n++)); do
  run_once quiet "$n"
  for ((c = 0; c < cores; c++)); do
    bash -c 'while :; do :; done' &
    spinners+=($!)
  done
  run_once busy "$n"
  stop_spinners
done

python3 - "$results" "$RUNS" "$cores" <<'EOF'
import json, statistics, sys
folder, runs, cores = sys.argv[1], int(sys.argv[2]), sys.argv[3]
# The figures worth a median: the ratio to the decode first, then what it is made of.
keys = ["x_decode", "cpu_s", "decode_cpu_s", "peak_MiB", "decode_peak_MiB", "worst_offset_samples",
        "liquidsoap_render_x_decode", "liquidsoap_render_cpu_s", "liquidsoap_startup_cpu_s"]
for kind, title in (("quiet", "as the machine is"), ("busy", f"every core busy ({cores} spinning)")):
    figures = {key: [] for key in keys}
    print(f"{title}:")
    for n in range(1, runs + 1):
        with open(f"{folder}/{kind}-{n}.json") as f:
            run = next(b for b in json.load(f)["benchmarks"] if b["name"].startswith("BM_AutomationRunOfMP3Tracks"))
        if run.get("error_occurred"):
            sys.exit(f"automation-median: the {kind} run {n} failed: {run.get('error_message', '')}")
        with open(f"{folder}/{kind}-{n}.load") as f:
            load = " ".join(f.read().split())
        shown = []
        for key in keys:
            if key in run:
                figures[key].append(run[key])
                shown.append(f"{key} {run[key]:.3g}")
        print(f"  run {n} (load {load}): " + ", ".join(shown))
    for name, pick in (("min", min), ("median", statistics.median), ("max", max)):
        print(f"  {name}: " + ", ".join(f"{key} {pick(v):.3g}" for key, v in figures.items() if v))
EOF

#!/usr/bin/env bash
# Installs what is missing, checks the include rules and the format of the changed lines,
# builds, and runs every test. Exits non-zero on any failure.
# Usage: scripts/test.sh [extra cmake arguments]
#   BUILD_DIR  the build folder (default build/debug)
#   JOBS       parallel build and test jobs (default: every core)
#   SUITES     the test programs to build and run, by name (as in tests/CMakeLists.txt, e.g.
#              "sound_tests playout_tests"); default: everything is built and the whole
#              suite runs
# The builds of CI (.ci/run) and how to run each are in the README's "For developers".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
BUILD_DIR=${BUILD_DIR:-build/debug}
JOBS=${JOBS:-$(nproc)}
# The quick checks first: a forbidden include or a badly formatted line is named before
# the long build.
python3 scripts/check-includes.py
bash scripts/check-format.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$@"
export QT_QPA_PLATFORM=offscreen
# The build and the test run each say how long they took, and what the compiler cache served.
targets=()
labels=()
if [[ -n "${SUITES:-}" ]]; then
  read -ra targets <<<"$SUITES"
  labels=(--label-regex "^($(IFS='|' && echo "${targets[*]}"))\$")
  targets=(--target "${targets[@]}")
fi
ccache_stats() { command -v ccache >/dev/null && ccache --print-stats 2>/dev/null | grep -E '^(direct_cache_hit|preprocessed_cache_hit|cache_miss)\b' | tr '\n' ' '; }
before=$(ccache_stats || true)
started=$SECONDS
cmake --build "$BUILD_DIR" --parallel "$JOBS" "${targets[@]}"
echo "=== build of $BUILD_DIR: $((SECONDS - started)) s"
if [[ -n "$before" ]]; then
  python3 - "$before" "$(ccache_stats)" <<'PY'
import sys
def parse(text):
    words = text.split()
    return {words[i]: int(words[i + 1]) for i in range(0, len(words) - 1, 2)}
before, after = parse(sys.argv[1]), parse(sys.argv[2])
delta = {k: after.get(k, 0) - before.get(k, 0) for k in after}
hits = delta.get("direct_cache_hit", 0) + delta.get("preprocessed_cache_hit", 0)
total = hits + delta.get("cache_miss", 0)
if total:
    print(f"=== compiler cache: {hits} of {total} compiles from the cache ({100 * hits / total:.1f} %)")
PY
fi
started=$SECONDS
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$JOBS" --timeout 300 --no-tests=error "${labels[@]}" || status=$?
echo "=== tests of $BUILD_DIR: $((SECONDS - started)) s"
exit $status

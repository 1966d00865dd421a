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
if [[ -n "${SUITES:-}" ]]; then
  read -ra suites <<<"$SUITES"
  cmake --build "$BUILD_DIR" --parallel "$JOBS" --target "${suites[@]}"
  ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$JOBS" --timeout 300 --no-tests=error \
    --label-regex "^($(IFS='|' && echo "${suites[*]}"))\$"
else
  cmake --build "$BUILD_DIR" --parallel "$JOBS"
  ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$JOBS" --timeout 300 --no-tests=error
fi

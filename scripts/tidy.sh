#!/usr/bin/env bash
# Runs clang-tidy with the tree's .clang-tidy over the program's sources and the headers they
# include from src/. Exits non-zero on any finding.
# Usage: scripts/tidy.sh [file or folder...]   (default src/; each is matched as a path prefix)
#   TIDY_BUILD_DIR  the folder of the compile database (default build/tidy)
#   JOBS            parallel clang-tidy runs (default: every core)
#
# The compile database is configured here without precompiled headers: clang cannot read
# the ones that g++ makes. Nothing is built; no source includes a generated file.
#
# The checks (.clang-tidy): bugprone-*, concurrency-* and performance-*, all as errors, but
#   bugprone-easily-swappable-parameters: it names every function with two neighbouring
#     parameters of one type (two QStrings, two ints), which is how this code's interfaces
#     read; a heuristic about call sites, not a fault;
#   bugprone-narrowing-conversions: Qt counts in qsizetype, the interfaces of the program in
#     int, and the conversions between them are deliberate and checked where it matters; it
#     would bury the rest under hundreds of them.
# and performance-unnecessary-value-param lets the instance pointer pass by value (the
#   constructors of instance objects take it so; the reason is in .clang-tidy).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
BUILD_DIR=${TIDY_BUILD_DIR:-build/tidy}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
  -DONDALIS_BUILD_BENCH=ON >/dev/null
paths=()
for path in "${@:-src/}"; do
  paths+=("$(realpath -m "$path")")
done
run-clang-tidy -p "$BUILD_DIR" -quiet -j "${JOBS:-$(nproc)}" "${paths[@]}"

#!/usr/bin/env bash
# Installs what is missing, builds the program if needed and starts its playout.
# Usage: scripts/run.sh [ROOT_FOLDER] [arguments]
#   ROOT_FOLDER  the root folder (default: the program's choice, normally
#                $XDG_DATA_HOME/ondalis/)
#   arguments    go to the program; "-mode" there replaces the playout
#   BUILD_DIR    the build folder (default build/release); one that is configured already is
#                built as it is
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
BUILD_DIR=${BUILD_DIR:-build/release}
if [[ ! -f "$BUILD_DIR/CMakeCache.txt" ]]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DONDALIS_BUILD_TESTS=OFF
fi
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}" --target ondalis
arguments=()
if [[ $# -gt 0 && "$1" != -* ]]; then
  arguments+=(-rootfolder "$1")
  shift
fi
mode=(-mode playout)
for argument in "$@"; do
  [[ "$argument" == -mode ]] && mode=()
done
exec "$BUILD_DIR/src/ondalis" "${mode[@]}" "${arguments[@]}" "$@"

#!/usr/bin/env bash
# Runs clang-tidy with the tree's .clang-tidy over the program's sources and the headers they
# include from src/. Exits non-zero on any finding.
# Usage: scripts/tidy.sh [file or folder...]   (default src/; each is matched as a path prefix)
#        scripts/tidy.sh --changed [base]       (what changed against the base, below)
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
#
# --changed checks what a change touched, against the base of scripts/change-base.sh (or the
# one given): each changed source of src/, and for each changed header its own source (the
# .cpp beside it) or, when it has none, one source that includes it, so that the header's own
# code is checked. A finding that a changed header causes only in another source that includes
# it is not looked for; the run without arguments finds it. The whole of src/ is checked when
# there is no base or when the checks changed (.clang-tidy).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
if [[ "${1:-}" == "--changed" ]]; then
  base=${2:-$(bash scripts/change-base.sh)}
  if [[ -z "$base" ]] || ! git diff --quiet "$base" -- .clang-tidy; then
    echo "tidy: ${base:+the checks changed since ${base:0:12}}${base:-no base to compare with}: all of src/"
    set --
  else
    mapfile -t changed < <({
      git diff --name-only --diff-filter=ACMR "$base" -- 'src/*.cpp' 'src/*.h'
      git ls-files --others --exclude-standard -- 'src/*.cpp' 'src/*.h'
    } | sort -u)
    sources=()
    for file in "${changed[@]}"; do
      [[ -f "$file" ]] || continue
      case "$file" in
      *.cpp) sources+=("$file") ;;
      *.h)
        if [[ -f "${file%.h}.cpp" ]]; then
          sources+=("${file%.h}.cpp")
        else
          # Include paths are rooted at src/.
          includer=$(grep -rlF --include='*.cpp' "#include \"${file#src/}\"" src | head -n 1 || true)
          [[ -n "$includer" ]] && sources+=("$includer")
        fi
        ;;
      esac
    done
    mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u | sed '/^$/d')
    echo "tidy: ${#sources[@]} source(s) for ${#changed[@]} changed file(s) against ${base:0:12}"
    if ((${#sources[@]} == 0)); then
      exit 0
    fi
    set -- "${sources[@]}"
  fi
fi
BUILD_DIR=${TIDY_BUILD_DIR:-build/tidy}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
  -DONDALIS_BUILD_BENCH=ON >/dev/null
paths=()
for path in "${@:-src/}"; do
  paths+=("$(realpath -m "$path")")
done
run-clang-tidy -p "$BUILD_DIR" -quiet -j "${JOBS:-$(nproc)}" "${paths[@]}"

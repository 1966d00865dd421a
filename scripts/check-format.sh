#!/usr/bin/env bash
# Checks that the C++ lines changed against a base follow .clang-format. The tree as a whole
# is not formatted yet: only the lines a change adds or touches are held to it, so that a
# small change to an old file does not have to reformat all of it.
#
# Usage: scripts/check-format.sh [--fix] [base]   (--fix formats those lines in place)
# The base defaults to that of scripts/change-base.sh: where this branch left main, or on main
# the parent of the last commit. Uncommitted and untracked files count as changed.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "check-format: not a git checkout, nothing to compare with"
  exit 0
fi

mode=(--dry-run --Werror)
if [[ "${1:-}" == "--fix" ]]; then
  mode=(-i)
  shift
fi
base=${1:-$(bash scripts/change-base.sh)}
if [[ -z "$base" ]]; then
  echo "check-format: a single commit, nothing to compare with"
  exit 0
fi

mapfile -t files < <(
  {
    git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h'
    git ls-files --others --exclude-standard -- '*.cpp' '*.h'
  } | sort -u
)

# A moved file is compared with its old place: only the lines the move changed are new.
declare -A moved_from=()
while IFS=$'\t' read -r _ from to; do
  moved_from[$to]=$from
done < <(git diff -M --name-status --diff-filter=R "$base" -- '*.cpp' '*.h')

failed=0
for file in "${files[@]}"; do
  [[ -f "$file" ]] || continue
  lines=()
  if git ls-files --error-unmatch -- "$file" >/dev/null 2>&1; then
    # "@@ -a,b +c,d @@": d lines from c are new (d is 1 when left out, 0 for a removal).
    while read -r start count; do
      if ((count > 0)); then
        lines+=("--lines=$start:$((start + count - 1))")
      fi
    done < <(git diff -M -U0 "$base" -- ${moved_from[$file]:+"${moved_from[$file]}"} "$file" |
      sed -nE 's/^@@ -[0-9,]+ \+([0-9]+)(,([0-9]+))? @@.*/\1 \3/p' |
      awk '{ print $1, ($2 == "" ? 1 : $2) }')
    ((${#lines[@]})) || continue
  fi
  clang-format --style=file "${mode[@]}" "${lines[@]}" "$file" || failed=1
done

if ((failed)); then
  echo "check-format: the lines above do not follow .clang-format (scripts/check-format.sh --fix formats them)" >&2
  exit 1
fi
echo "check-format: ${#files[@]} changed file(s) against ${base:0:12} follow .clang-format"

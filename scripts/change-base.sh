#!/usr/bin/env bash
# Prints the commit that a change is measured against: where this branch left main
# (origin/main on a clone, else main); on main itself (as CI on a fresh clone of main) the
# parent of the last commit, so the last commit or merge is the change. Prints nothing when
# there is none (not a git checkout, or a single commit).
# Usage: scripts/change-base.sh
set -euo pipefail
cd "$(dirname "$0")/.."
git rev-parse --git-dir >/dev/null 2>&1 || exit 0
base=
for main in origin/main main; do
  if git rev-parse --verify -q "$main^{commit}" >/dev/null; then
    base=$(git merge-base HEAD "$main" || true)
    break
  fi
done
if [[ -z "$base" || "$base" == "$(git rev-parse HEAD)" ]]; then
  base=$(git rev-parse --verify -q 'HEAD~1^{commit}' || true)
fi
echo "$base"

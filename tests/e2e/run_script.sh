#!/usr/bin/env bash
# Runs a driver script against the real game in a fresh data folder and
# checks every result line, then runs the check script (if any) with the data
# folder and the output as arguments.
#   run_script.sh SHIFTPOINT SCRIPT [CHECK] [-- extra game options]
set -euo pipefail
game=$1
script=$2
check=${3:-}
shift $(( $# >= 3 ? 3 : $# ))
[ "${1:-}" = "--" ] && shift

data=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$data" "$out"' EXIT

status=0
"$game" --headless --data-dir "$data" "$@" --script "$script" >"$out" || status=$?
cat "$out"
if [ "$status" -ne 0 ]; then
  echo "e2e: the game exited with $status" >&2
  exit 1
fi
if grep -q '"ok":false' "$out"; then
  echo "e2e: a command failed" >&2
  exit 1
fi
if [ -n "$check" ]; then
  "$check" "$data" "$out"
fi

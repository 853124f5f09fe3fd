#!/usr/bin/env bash
# The real game refuses every bad number a script gives it: each line below
# once ran with exit 0, some through an overflowing conversion. Each must
# print an error line, change nothing and make the run exit 1.
#   driver_refusals.sh SHIFTPOINT
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

lines=(
  'wait 40000000'
  'wait 1e9'
  'wait 1e300'
  'frames 4294967356'
  'frames 2147483648'
  'pointer-drag 3e38 3e38'
  'clock +1e308'
  'clock -1e308'
  'pref set K float 1e39'
  $'pref set \xff\xfe int 1'
  'pref set K string "abc'
  'wait-scene ZK_Garage -1'
)

failed=0
for line in "${lines[@]}"; do
  data="$work/data"
  rm -rf "$data"
  out=$(printf '%s\nframes 1\npref get K\nquit\n' "$line" |
    timeout 30 "$game" --headless --data-dir "$data" --script - 2>/dev/null)
  code=$?
  first=$(head -n 1 <<<"$out")
  if [ "$code" -ne 1 ]; then
    echo "FAIL: '$line' exited $code, wanted 1"
    failed=1
  fi
  if [[ "$first" != *'"ok":false'* || "$first" != *'"error":'* ]]; then
    echo "FAIL: '$line' printed no error line: $first"
    failed=1
  fi
  # Nothing ran: one frame later the game is at frame 1, and no K was stored.
  if ! grep -q '"cmd":"frames","frame":1,' <<<"$out"; then
    echo "FAIL: '$line' ran frames before it was refused: $out"
    failed=1
  fi
  if ! grep -q '"cmd":"pref","exists":false' <<<"$out"; then
    echo "FAIL: '$line' stored something: $out"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "e2e (driver refusals): passed"
exit $failed

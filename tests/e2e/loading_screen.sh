#!/usr/bin/env bash
# The loading screen as the first frame shows it: the bar starts empty (a
# bar that shows full for a frame and then drops reads as a glitch).
#   loading_screen.sh SHIFTPOINT
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$(printf 'get LoadingCanvas/LoadingBarBackground/LoadingBar\nquit\n' |
  "$game" --headless --data-dir "$work/data" --script - 2>/dev/null)
if [[ "$out" != *'"fillAmount":0.0,'* ]]; then
  echo "FAIL: the loading bar before the first frame: $out"
  exit 1
fi

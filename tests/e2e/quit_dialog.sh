#!/usr/bin/env bash
# Escape in the menu asks before the game ends: "Keep playing" closes the
# question, "Quit" ends the run with the saves written; in a race Escape
# asks nothing.
#   quit_dialog.sh SHIFTPOINT
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dialog=QuitCanvas/Dialog

out=$("$game" --headless --data-dir "$work/data" --script - 2>/dev/null <<END
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 10
frames 2
key down Escape
frames 1
key up Escape
get $dialog
click $dialog/Panel/KeepPlaying
get $dialog
key down Escape
frames 1
key up Escape
click $dialog/Panel/Quit
pref get PlayerMoney
END
)
fail() {
  echo "FAIL: $1"
  echo "$out"
  exit 1
}
shown=$(grep -c "\"path\":\"$dialog\"" <<<"$out" || true)
[ "$shown" -eq 2 ] || fail "the dialog was not read twice"
grep "\"path\":\"$dialog\"" <<<"$out" | head -1 | grep -q '"activeSelf":true' ||
  fail "Escape in the menu did not ask"
grep "\"path\":\"$dialog\"" <<<"$out" | tail -1 | grep -q '"activeSelf":false' ||
  fail "\"Keep playing\" did not close the question"
# The run ends at the click: the line after it is never read.
! grep -q '"key":"PlayerMoney"' <<<"$out" || fail "\"Quit\" did not end the game"
[ -s "$work/data/ProgressData.json" ] || fail "quitting from the dialog did not save"

race=$("$game" --headless --data-dir "$work/race" --script - 2>/dev/null <<END
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 10
load-scene ZK_City_Night
wait-scene ZK_City_Night 10
key down Escape
frames 1
key up Escape
get $dialog
quit
END
)
grep "\"path\":\"$dialog\"" <<<"$race" | grep -q '"activeSelf":false' ||
  { out=$race; fail "Escape in a race asked to quit"; }

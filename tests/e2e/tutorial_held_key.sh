#!/usr/bin/env bash
# The first tutorial hint says to hold the gas, and a player who holds its
# key from the start is not punished for it: the launch comes in the band
# (the perfect cue, not the late one), and the tutorial's bubble is the only
# gas hint on screen while the car waits on the line.
#   tutorial_held_key.sh SHIFTPOINT
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"

out=$(run <<'END'
wait-scene ZK_City_Night 10
wait 1
key down Space
wait 2
get TutorialCanvas/RaceHint1
get RaceCanvas/Dashboard/gasPedal
get RaceCanvas/ControlsHint
race
wait 2.5
race
get RaceCanvas/ShiftCues/perfectShift
get RaceCanvas/ShiftCues/lateShift
quit
END
)
echo "$out"
grep -q '"ok":false' <<<"$out" && fail "a command failed"
got=$(grep '"cmd":"get"' <<<"$out" | python3 -c '
import json, sys
print(*[json.loads(l)["activeSelf"] for l in sys.stdin])')
[ "$got" = "True False False True False" ] ||
  fail "hint, pill, controls line, perfect and late cues: got $got"
rpm=$(grep '"cmd":"race"' <<<"$out" | head -1 | python3 -c '
import json, sys
r = json.loads(sys.stdin.readline())
print(r["state"], 4500 < r["player"]["rpm"] < 5500)')
[ "$rpm" = "countdown True" ] || fail "revs on the line with the key held: $rpm"
grep '"cmd":"race"' <<<"$out" | tail -1 | grep -q '"launched":true' || fail "the car never launched"

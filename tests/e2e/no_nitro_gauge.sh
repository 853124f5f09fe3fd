#!/usr/bin/env bash
# A car without a nitro part keeps its gauge empty through a whole race of
# perfect shifts: only the tutorial's own race fills it on a perfect shift.
# The tutorial is marked over in the same run, as for a player who finished
# it this session, so the tutorial still listens to the car.
#   no_nitro_gauge.sh SHIFTPOINT
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"
out=$(run <<'END'
pref set FirstTutorialRun int 0
pref set MenuTutorialFinished int 1
wait-scene ZK_Garage 10
load-scene ZK_City_Night
wait-scene ZK_City_Night 10
drive perfect 60 until 6
get RaceCanvas/Dashboard/NitroGauge/nitroFill
get RaceCanvas/NoNitroHint
quit
END
)
echo "$out"
grep -q '"ok":false' <<<"$out" && fail "a command failed"
fill=$(grep '"path":"RaceCanvas/Dashboard/NitroGauge/nitroFill"' <<<"$out" | python3 -c '
import json, sys
print(json.loads(sys.stdin.readline())["fillAmount"])')
[ "$fill" = "0.0" ] || [ "$fill" = "0" ] || fail "the gauge of a car without nitro shows $fill"
grep '"path":"RaceCanvas/NoNitroHint"' <<<"$out" | grep -q '"activeInHierarchy":true' ||
  fail "no hint that the workshop sells nitro"

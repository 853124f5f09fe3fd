#!/usr/bin/env bash
# The finish is seen before any advert: the first two races show none; on
# the third the interstitial is asked for at the finish, yet the result
# screen stays in plain sight for two seconds before the card comes up over
# it; the fourth race shows no card at all.
#   result_seen.sh SHIFTPOINT
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"

tutorial_over >/dev/null

W=RaceCanvas/WinnerScreen
out=$(run <<END
wait-scene ZK_Garage 10
load-scene ZK_DesertTrack
wait-scene ZK_DesertTrack 10
drive good 60
wait 3
ads
click $W/ResultPanel/Restart
wait-scene ZK_DesertTrack 10
drive good 60
click $W/ResultPanel/Restart
wait-scene ZK_DesertTrack 10
drive good 60
ads
get $W
wait 1.9
ads
get $W/ResultPanel/Menu
wait 0.3
ads
wait 3.1
click Interstitial/Card/closeButton
frames 2
ads
click $W/ResultPanel/Restart
wait-scene ZK_DesertTrack 10
drive good 60
wait 5
ads
quit
END
)
echo "$out"
grep -q '"ok":false' <<<"$out" && fail "a command failed"

ads=$(grep '"cmd":"ads"' <<<"$out" | python3 -c '
import json, sys
for line in sys.stdin:
    a = json.loads(line)
    print(a["card"], a.get("pending"), a["missions_played"])')
expected="None False 1
None True 3
None True 3
interstitial False 3
None False 3
None False 4"
[ "$ads" = "$expected" ] || fail "adverts after the races:
$ads
expected:
$expected"
shown=$(grep '"cmd":"get"' <<<"$out" | python3 -c '
import json, sys
print(*[json.loads(l)["activeInHierarchy"] for l in sys.stdin])')
[ "$shown" = "True True" ] || fail "result screen not in sight before the card: $shown"

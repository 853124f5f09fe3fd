#!/usr/bin/env bash
# The time slip, personal bests, the odds line's figures and the controls
# page, through the real game: the slip of a perfect race reads the race
# clock; bests survive a restart and a damaged records.json leaves a running
# game; the odds agree with the race driven; a key bound in the controls page
# shifts the car in the next run, beside the default keys (W for the gas).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"
check_ok() { if grep -q '"ok":false' <<<"$1"; then echo "$1"; fail "$2: a command failed"; fi; }

race=$(run <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
pref set MenuTutorialFinished int 1
odds
load-scene ZK_City_Night
wait-scene ZK_City_Night
drive perfect
frames 5
records
quit
END
)
check_ok "$race" "the perfect race"
python3 - <<END || { echo "$race"; fail "the slip, the odds or the records do not add up"; }
import json, sys
lines = [json.loads(l) for l in """$race""".splitlines() if l.startswith("{")]
odds = next(l for l in lines if l["cmd"] == "odds")
drive = next(l for l in lines if l["cmd"] == "drive")
records = next(l for l in lines if l["cmd"] == "records")
slip = drive["slip"]["player"]
clock = drive["playerTime"]
assert abs(slip["quarter"] - clock) <= 0.02 + 1e-6, (slip["quarter"], clock)
assert 1.5 <= slip["ft60"] <= 2.7, slip["ft60"]  # a stock car launching in a tall first gear
assert 0.62 <= slip["eighth"] / slip["quarter"] <= 0.67, slip["eighth"] / slip["quarter"]
assert slip["reaction"] < slip["ft60"] < slip["ft330"] < slip["eighth"] < slip["ft1000"] < slip["quarter"]
assert slip["quarterTrap"]["kmh"] > slip["eighthTrap"]["kmh"] > 0
perfect = next(o for o in odds["outcomes"] if o["strategy"].startswith("perfect"))
assert perfect["wins"] == drive["won"], (perfect, drive["won"])
best = records["bests"][0]
assert best["car"] == "Eclipse" and best["track"] == "ZK_City_Night" and best["won"]
assert abs(best["slip"]["quarter"] - slip["quarter"]) < 1e-6
END

again=$(run <<'END'
wait-scene ZK_Garage 5
records
quit
END
)
check_ok "$again" "the second run"
grep -q '"track":"ZK_City_Night"' <<<"$again" || fail "the best did not survive a restart"

printf '{"bests": [' >"$data/records.json"
damaged=$(run <<'END' 2>&1
wait-scene ZK_Garage 5
records
quit
END
)
check_ok "$damaged" "the damaged records run"
grep -q '"bests":\[\]' <<<"$damaged" || fail "a damaged records.json was read"
[ -f "$data/records.json.corrupt" ] || fail "the damaged records.json was not kept aside"
[ "$(grep -c 'RECORDS:' <<<"$damaged")" = 1 ] || fail "not one log line for the damaged file"

bind=$(run <<'END'
wait-scene ZK_Garage 5
click SettingsButton
frames 3
click ControlsButton
frames 3
click BindGearUp1
frames 2
key down K
frames 2
key up K
quit
END
)
check_ok "$bind" "binding a key"
keys=$(run <<'END'
wait-scene ZK_Garage 5
load-scene ZK_City_Night
wait-scene ZK_City_Night
frames 60
key down W
wait 4.2
race
key down E
frames 2
key up E
race
key down K
frames 2
key up K
race
quit
END
)
check_ok "$keys" "the race with the bound key"
python3 - <<END || fail "the key bound in the controls page did not shift"
import json
races = [json.loads(l) for l in """$keys""".splitlines() if l.startswith('{"') and '"cmd":"race"' in l]
assert races[0]["state"] == "racing", ("W did not drive the gas", races[0]["state"])
assert races[1]["player"]["gear"] == races[0]["player"]["gear"], "E still shifts"
assert races[2]["player"]["gear"] == races[1]["player"]["gear"] + 1, "K does not shift"
END
echo "e2e: strip acceptance passed"

#!/usr/bin/env bash
# A challenge file between two players: a run raced in one data folder is
# exported, imported in another folder and verified by its replay; the same
# file with its time edited is refused there, and neither import changes
# that player's saves or records. A slower run after it is the last run,
# while the best run stays the faster one; racing that best as a ghost, the
# opponent's lane is the best run to the thousandth, and the race pays
# nothing and changes nothing in the career; a run that beats the ghost
# wins and is the new best.
#   challenge_round_trip.sh SHIFTPOINT
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"
friend=$(mktemp -d)
trap 'rm -rf "$data" "$friend"' EXIT
check_ok() { if grep -q '"ok":false' <<<"$1"; then echo "$1"; fail "$2: a command failed"; fi; }

raced=$(run <<END
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
pref set MenuTutorialFinished int 1
load-scene ZK_City_Night
wait-scene ZK_City_Night
drive perfect
frames 5
run export $data/challenge.shiftrun
quit
END
)
check_ok "$raced" "the raced run"
slower=$(run <<END
wait-scene ZK_Garage 5
load-scene ZK_City_Night
wait-scene ZK_City_Night
drive average
frames 5
run export $data/last.shiftrun
run export $data/best.shiftrun best ZK_City_Night
run export $data/none.shiftrun best ZK_DesertTrack
quit
END
) || true  # the export of a best never run fails, and the driver says so
python3 - <<END || { echo "$slower"; fail "the last and best runs are not as raced"; }
import json
raced = [json.loads(l) for l in """$raced""".splitlines() if l.startswith("{")]
lines = [json.loads(l) for l in """$slower""".splitlines() if l.startswith("{")]
fast = next(l for l in raced if l["cmd"] == "drive")["playerTime"]
slow = next(l for l in lines if l["cmd"] == "drive")["playerTime"]
last, best, none = [l for l in lines if l["cmd"] == "run"]
assert slow > fast, (slow, fast)
assert last["ok"] and abs(last["time"] - slow) < 1e-6, last
assert best["ok"] and abs(best["time"] - fast) < 1e-6, best
assert not none["ok"] and "no such run" in none["error"], none
END
[ -s "$data/challenge.shiftrun" ] || fail "no challenge file"
cp "$data/challenge.shiftrun" "$friend/challenge.shiftrun"
python3 - "$friend/challenge.shiftrun" "$friend/edited.shiftrun" <<'END'
import json, sys
run = json.load(open(sys.argv[1]))
run["time"] -= 0.5
json.dump(run, open(sys.argv[2], "w"))
END

career=$(cd "$data" && sha256sum ProgressData.json)
ghost=$(run <<END
wait-scene ZK_Garage 5
pref get PlayerMoney
run race-best
wait-scene ZK_City_Night
get RaceCanvas/TopPanel/Opponent
drive average
frames 5
focus lost
pref get PlayerMoney
quit
END
)
check_ok "$ghost" "the race against the best"
python3 - <<END || { echo "$ghost"; fail "the ghost race is not the best run, or it paid"; }
import json
raced = [json.loads(l) for l in """$raced""".splitlines() if l.startswith("{")]
lines = [json.loads(l) for l in """$ghost""".splitlines() if l.startswith("{")]
best = next(l for l in raced if l["cmd"] == "drive")
drive = next(l for l in lines if l["cmd"] == "drive")
before, after = [l["value"] for l in lines if l["cmd"] == "pref"]
assert abs(drive["opponentTime"] - best["playerTime"]) < 1e-6, (drive["opponentTime"], best["playerTime"])
ghost, mine = drive["slip"]["opponent"], best["slip"]["player"]
# The game launches between two physics steps and the ghost replays the
# run from its own launch, so its marks agree to a step's rounding.
for mark in ("reaction", "ft60", "ft330", "eighth", "ft1000", "quarter"):
    assert abs(ghost[mark] - mine[mark]) <= 0.0015, (mark, ghost[mark], mine[mark])
assert drive["won"] is False
assert before == after, (before, after)
# The top bar names the ghost, not the career race the panel had chosen.
assert next(l for l in lines if l["cmd"] == "get")["text"] == "YOUR BEST"
END
[ "$career" = "$(cd "$data" && sha256sum ProgressData.json)" ] || fail "the ghost race changed the career"

# The friend's own game, with a fresh career of its own.
first=$("$game" --headless --data-dir "$friend" --script - <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
focus lost
quit
END
)
check_ok "$first" "the friend's first start"
before=$(cd "$friend" && sha256sum CarData.json ProgressData.json prefs.json)
verdicts=$("$game" --headless --data-dir "$friend" --script - <<END
wait-scene ZK_Garage 5
run import $friend/challenge.shiftrun
run import $friend/edited.shiftrun
focus lost
quit
END
)
check_ok "$verdicts" "the imports"
python3 - <<END || { echo "$raced"; echo "$verdicts"; fail "the verdicts are not as they should be"; }
import json
raced = [json.loads(l) for l in """$raced""".splitlines() if l.startswith("{")]
lines = [json.loads(l) for l in """$verdicts""".splitlines() if l.startswith("{")]
drive = next(l for l in raced if l["cmd"] == "drive")
export = next(l for l in raced if l["cmd"] == "run")
good, edited = [l for l in lines if l["cmd"] == "run"]
assert export["status"] == "verified", export
assert export["bytes"] < 4096, export["bytes"]
assert abs(export["time"] - drive["playerTime"]) < 1e-6, (export, drive["playerTime"])
assert good["accepted"] and good["status"] == "verified", good
assert good["car"] == export["car"] and good["track"] == "ZK_City_Night", good
assert round(good["replayTime"], 3) == round(drive["playerTime"], 3), (good, drive["playerTime"])
assert not edited["accepted"] and edited["check"] == "checksum", edited
END
after=$(cd "$friend" && sha256sum CarData.json ProgressData.json prefs.json)
[ "$before" = "$after" ] || fail "an import changed the friend's saves"
[ ! -e "$friend/records.json" ] || fail "an import booked a record"

# Beating the ghost: the friend's own best is an average run; raced
# perfectly against it, the race is won and the best is the new run.
average=$("$game" --headless --data-dir "$friend" --script - <<'END'
wait-scene ZK_Garage 5
load-scene ZK_City_Night
wait-scene ZK_City_Night
drive average
frames 5
quit
END
)
check_ok "$average" "the friend's average run"
beaten=$("$game" --headless --data-dir "$friend" --script - <<END
wait-scene ZK_Garage 5
run race-best
wait-scene ZK_City_Night
drive perfect
frames 5
run export $friend/best.shiftrun best ZK_City_Night
quit
END
)
check_ok "$beaten" "the race that beats the ghost"
python3 - <<END || { echo "$beaten"; fail "beating the ghost did not make the new best"; }
import json
lines = [json.loads(l) for l in """$beaten""".splitlines() if l.startswith("{")]
drive = next(l for l in lines if l["cmd"] == "drive")
best = next(l for l in lines if l["cmd"] == "run" and "bytes" in l)
assert drive["won"] is True, drive
assert abs(best["time"] - drive["playerTime"]) < 1e-6, (best, drive["playerTime"])
END

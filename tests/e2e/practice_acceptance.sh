#!/usr/bin/env bash
# Test and tune through the driver: on a pro tree, one run that leaves on
# the red light and one that leaves 0.020 s after the green, both kept in
# the practice history with their reactions, read back by a new start of
# the game; neither pays, costs a ticket, books a race or changes the
# career.
#   practice_acceptance.sh SHIFTPOINT
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"
check_ok() { if grep -q '"ok":false' <<<"$1"; then echo "$1"; fail "$2: a command failed"; fi; }

first=$(run <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
pref set MenuTutorialFinished int 1
focus lost
quit
END
)
check_ok "$first" "the first start"
career=$(cd "$data" && sha256sum ProgressData.json CarData.json)

practice=$(run <<'END'
wait-scene ZK_Garage 5
pref get PlayerMoney
pref get MULTIPLAYER_TICKETS
tune tree pro
tune distance quarter
tune start
wait-scene ZK_DesertTrack
frames 30
tune
tune leave -0.1
drive perfect
frames 5
tune start
wait-scene ZK_DesertTrack
tune leave 0.020
drive perfect
frames 5
focus lost
pref get PlayerMoney
pref get MULTIPLAYER_TICKETS
quit
END
)
check_ok "$practice" "the practice runs"
history=$(run <<'END'
wait-scene ZK_Garage 5
tune history
records
quit
END
)
check_ok "$history" "the history"
python3 - <<END || { echo "$practice"; echo "$history"; fail "the practice runs are not as run"; }
import json
lines = [json.loads(l) for l in """$practice""".splitlines() if l.startswith("{")]
later = [json.loads(l) for l in """$history""".splitlines() if l.startswith("{")]
money_before, tickets_before, money_after, tickets_after = [
    (l.get("exists"), l.get("value")) for l in lines if l["cmd"] == "pref"]
assert money_before == money_after, (money_before, money_after)
assert tickets_before == tickets_after, (tickets_before, tickets_after)
on_strip = [l["strip"] for l in lines if l["cmd"] == "tune" and l.get("strip")]
line, foul, quick = on_strip
assert line["lamps"]["preStage"] and not line["staged"], line
assert foul["foul"] and foul["lamps"]["red"] and not foul["lamps"]["green"], foul
assert not quick["foul"] and quick["lamps"]["green"] and not quick["lamps"]["red"], quick
drives = [l for l in lines if l["cmd"] == "drive"]
assert all(d["opponent"] is None for d in drives), drives
runs = next(l for l in later if l["cmd"] == "tune")["practice"]
assert len(runs) == 2, runs
red, green = runs
assert red["tree"] == green["tree"] == "pro", runs
assert red["foul"] is True and round(red["reaction"], 3) == -0.1, red
assert green["foul"] is False and round(green["reaction"], 3) == 0.02, green
for run in runs:
    assert run["distance"] == "quarter" and run["slip"]["quarter"] > 0, run
    assert run["slip"]["reaction"] is None, "one reaction, the tree's: %r" % run
records = next(l for l in later if l["cmd"] == "records")
assert records["history"] == [] and records["bests"] == [], records
END
[ "$career" = "$(cd "$data" && sha256sum ProgressData.json CarData.json)" ] ||
  fail "a practice run changed the career"
[ ! -e "$data/last_run.shiftrun" ] || fail "a practice run was kept as a run to send"

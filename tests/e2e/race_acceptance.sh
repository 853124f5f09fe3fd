#!/usr/bin/env bash
# A whole race from the menu, headless, on a data folder whose tutorial is
# over (a first run marks it so and quits: a fresh folder starts in the
# tutorial's race): perfect driving beats the rank-25 enemy of the first
# chapter and pays its prize, the progress file records it once focus goes,
# and idle driving loses the same race and pays a twentieth.
#   race_acceptance.sh SHIFTPOINT
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"

first=$(run <<'END'
pref set FirstTutorialRun int 0
frames 1
pref set FirstTutorialRun int 0
pref set MenuTutorialFinished int 1
quit
END
)
echo "$first"

perfect=$(run <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
load-scene ZK_City_Night
wait-scene ZK_City_Night
find Gas
drive perfect
pref get PlayerMoney
focus lost
quit
END
)
echo "$perfect"
if grep -q '"ok":false' <<<"$first$perfect"; then fail "a command failed"; fi
grep -q '"won":true' <<<"$perfect" || fail "perfect driving did not win"
grep -q '"key":"PlayerMoney","ok":true,"type":"int","value":66550' <<<"$perfect" ||
  fail "the prize was not 6550"
# The first enemy of the first chapter is the rank-25 one.
python3 - "$data/ProgressData.json" <<'END' || fail "the progress file does not hold the win"
import json, sys
chapter = json.load(open(sys.argv[1]))["chapterEnemies"][0]
enemy = next(e for e in chapter if e["Ranking"] == 25)
sys.exit(0 if enemy["Defeated"] else 1)
END

idle=$(run <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
load-scene ZK_City_Night
wait-scene ZK_City_Night
drive idle
pref get PlayerMoney
quit
END
)
echo "$idle"
if grep -q '"ok":false' <<<"$idle"; then fail "a command failed"; fi
grep -q '"won":false' <<<"$idle" || fail "idle driving did not lose"
grep -q '"key":"PlayerMoney","ok":true,"type":"int","value":66877' <<<"$idle" ||
  fail "the loss did not pay 327"

#!/usr/bin/env bash
# A new player's first run, headless, from a fresh data folder: straight into
# the tutorial race on ZK_City_Night with the M3 lent and fully upgraded
# against Tier1_Car3_Color1; the hints follow the gas, the start, the frozen
# world and its shift, and the nitro; the win takes the car back and pays
# nothing; the menu walk follows salon, purchase, back, race panel, ranked
# race and start. A quit in either tutorial resumes where the keys say, and a
# tutorial race not won starts again at the next garage.
#   tutorial_acceptance.sh SHIFTPOINT
set -euo pipefail
game=$1
data=$(mktemp -d)
lost=$(mktemp -d)
trap 'rm -rf "$data" "$lost"' EXIT

fail() { echo "e2e: $*" >&2; exit 1; }
run() { "$game" --headless --data-dir "$1" --script -; }
# Field $3 of the first result line of command $1 that mentions $2, in $4.
field() { grep "\"cmd\":\"$1\"" <<<"$4" | grep -- "$2" | head -1 | python3 -c "
import json, sys
print(json.dumps(json.loads(sys.stdin.readline())['$3']))"; }
expect() { # what, got, wanted
  [ "$2" = "$3" ] || fail "$1: got $2, wanted $3"
}
pref() { field pref "\"key\":\"$1\"" value "$2"; }
shown() { field get "\"path\":\"TutorialCanvas/$1\"" activeSelf "$2"; }

H=TutorialCanvas
M=MenuCanvas/Menu

# A quit while the tutorial race is under way: the next start lends the car
# and starts that race again.
out=$(run "$data" <<'END'
wait-scene ZK_City_Night 10
pref get TutorialEnabled
quit
END
)
echo "$out"
expect "tutorial key after the first garage" "$(pref TutorialEnabled "$out")" 1
python3 - "$data/CarData.json" <<'END' || fail "the M3 is not lent fully upgraded"
import json, sys
m3 = [c for c in json.load(open(sys.argv[1]))["cars"] if c["CarName"].endswith(" M3")][0]
assert m3["CarStatus"] == "Bought", m3["CarStatus"]
for part in m3["parts"]:
    assert part["upgradeLevel"] == len(part["upgradePrices"]) - 1, part
END

race=$(run "$data" <<END
wait-scene ZK_City_Night 10
log
pref get MENU_CAR
pref get PlayerMoney
wait 1
find M3
find Tier1_Car3_Color1
get $H/RaceHint0
press RaceCanvas/Gas
frames 2
get $H/RaceHint0
get $H/RaceHint1
wait 8
frames 10
frames 10
race
get $H/RaceHint2
click RaceCanvas/GearUp
frames 5
get $H/RaceHint3
get RaceCanvas/Dashboard/NitroGauge/nitroFill
click RaceCanvas/Nitro
frames 2
get $H/RaceHint4
drive perfect+nitro 60
log
ads
wait 3.2
ads
pref get FirstTutorialRun
pref get TutorialEnabled
pref get MenuTutorialEnabled
pref get MenuTutorialFinished
pref get PlayerMoney
pref get MENU_CAR
analytics
quit
END
)
echo "$race"
grep -q '"ok":false' <<<"$race" && fail "a command of the tutorial race failed"
grep -q "SCENE: loaded 'ZK_Garage'" <<<"$race" || fail "the garage did not come first"
expect "lent car" "$(pref MENU_CAR "$race")" '"M3"'
expect "hint 0 on the line" "$(shown RaceHint0 "$race")" true
expect "hint 1 after the gas" "$(field get RaceHint1 activeSelf "$race")" true
expect "cars on the line" "$(field find M3 paths "$race") $(field find Tier1_Car3 paths "$race")" \
  '["M3"] ["Tier1_Car3_Color1"]'
frozen=$(grep '"cmd":"frames"' <<<"$race" | sed -n 2,3p | python3 -c "
import json, sys
print(*[json.loads(l)['time'] for l in sys.stdin])")
read -r t1 t2 <<<"$frozen"
expect "game time across frozen frames" "$t2" "$t1"
expect "time scale back after the shift" "$(grep '"cmd":"frames"' <<<"$race" | sed -n 4p |
  python3 -c "import json,sys; print(json.loads(sys.stdin.readline())['time'] > $t1)")" True
expect "hint 2 while frozen" "$(shown RaceHint2 "$race")" true
expect "hint 3 after the shift" "$(shown RaceHint3 "$race")" true
expect "nitro gauge filled" "$(field get nitroFill fillAmount "$race")" 1.0
expect "hint 4 after the nitro" "$(shown RaceHint4 "$race")" true
expect "tutorial race won" "$(field drive '"won"' won "$race")" true
grep -q '"text":"Won tutorial race"' <<<"$race" || fail "no \"Won tutorial race\""
grep -q '"text":"Tutorial car erased: M3"' <<<"$race" || fail "no \"Tutorial car erased: M3\""
money=$(grep '"key":"PlayerMoney"' <<<"$race" | python3 -c "
import json, sys
print(*[json.loads(l)['value'] for l in sys.stdin])")
expect "money before and after the tutorial race" "$money" "60000 60000"
expect "car after the tutorial" "$(grep '"key":"MENU_CAR"' <<<"$race" | tail -1 |
  python3 -c 'import json,sys; print(json.loads(sys.stdin.readline())["value"])')" Eclipse
expect "FirstTutorialRun" "$(pref FirstTutorialRun "$race")" 0
expect "TutorialEnabled" "$(grep '"key":"TutorialEnabled"' <<<"$race" | tail -1 |
  python3 -c 'import json,sys; print(json.loads(sys.stdin.readline())["value"])')" 0
expect "MenuTutorialEnabled" "$(pref MenuTutorialEnabled "$race")" 1
# The first race ends on its result, with no advert over it.
grep -q '"card":"interstitial"' <<<"$race" && fail "an interstitial after the tutorial race"
grep -q '"pending":true' <<<"$race" && fail "an interstitial asked for after the tutorial race"
expect "races counted for adverts" "$(field ads initialized missions_played "$race")" 1
grep -q '"name":"Boss_01","parameters":{"step":"completeBoss"}' <<<"$race" ||
  fail "no mission event for the tutorial race"

# The menu walk, with a quit after the purchase: the next start resumes at
# the race panel, since the player now owns a car.
walk=$(run "$data" <<END
wait-scene ZK_Garage 10
wait 1
get $H/MenuHint0
click $M/MainPanel/storeButton
wait 0.5
get $H/MenuHint1
click $M/salonPanel/SalonCard/BuyCarButton
click PurchaseCanvas/Question/Card/ConfirmBuy
wait 0.2
get $H/MenuHint2
click $M/salonPanel/backButton
wait 0.2
get $H/MenuHint3
quit
END
)
echo "$walk"
grep -q '"ok":false' <<<"$walk" && fail "a command of the menu walk failed"
for i in 0 1 2 3; do expect "menu hint $i" "$(shown MenuHint$i "$walk")" true; done

rest=$(run "$data" <<END
wait-scene ZK_Garage 10
wait 1
get $H/MenuHint3
click $M/MainPanel/raceButton
wait 0.5
get $H/MenuHint4
click $M/racePanel/Chapter0/Career/RankingButton
wait 0.2
get $H/MenuHint5
click $M/racePanel/Chapter0/bottomPanel/StartButton
frames 2
get $H/MenuHint5
pref get MenuTutorialEnabled
pref get MenuTutorialFinished
quit
END
)
echo "$rest"
grep -q '"ok":false' <<<"$rest" && fail "a command after the restart failed"
expect "menu hint 3 after the restart" "$(shown MenuHint3 "$rest")" true
expect "menu hint 4" "$(shown MenuHint4 "$rest")" true
expect "menu hint 5 gone with the start" "$(grep '"path":"TutorialCanvas/MenuHint5"' <<<"$rest" |
  tail -1 | python3 -c 'import json,sys; print(json.loads(sys.stdin.readline())["activeSelf"])')" False
expect "MenuTutorialEnabled at the end" "$(pref MenuTutorialEnabled "$rest")" 0
expect "MenuTutorialFinished at the end" "$(pref MenuTutorialFinished "$rest")" 1

# Back in the garage without a win (the tutorial race cannot be driven to a
# loss against its opponent, so the way home is the scene itself): the car is
# lent again and the race starts again, and `drive` wins it on its own.
again=$(run "$lost" <<END
wait-scene ZK_City_Night 10
wait 1
log
load-scene ZK_Garage
frames 5
wait-scene ZK_City_Night 10
log
pref get FirstTutorialRun
pref get TutorialEnabled
pref get MENU_CAR
wait 1
get $H/RaceHint0
drive perfect 60
log
quit
END
)
echo "$again"
grep -q '"ok":false' <<<"$again" && fail "a command of the second attempt failed"
grep '"cmd":"log"' <<<"$again" | sed -n 2p | grep -q "SCENE: loaded 'ZK_Garage'.*SCENE: loaded 'ZK_City_Night'" ||
  fail "the garage did not lead straight into the race again"
expect "car lent again" "$(pref MENU_CAR "$again")" '"M3"'
expect "tutorial still under way" "$(pref TutorialEnabled "$again")" 1
expect "hint 0 again" "$(shown RaceHint0 "$again")" true
# The scripted driver alone gets through the frozen world with its shift.
expect "won by drive alone" "$(field drive '"won"' won "$again")" true
grep -q '"text":"Won tutorial race"' <<<"$again" || fail "drive: no \"Won tutorial race\""
echo "e2e: tutorial accepted"

#!/usr/bin/env bash
# The rewarded video from the menu's tickets panel, headless, for a player past
# the tutorial who owns a car: with 9 of 10 tickets a video watched to the end
# gives the tenth and shows the success message, and the button then goes off;
# a skipped one leaves 9 and no message.
#   rewarded_acceptance.sh SHIFTPOINT
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "e2e: $*" >&2; exit 1; }
# The store keeps the count encoded with its key.
nine=$(printf 'MULTIPLAYER_TICKETS9' | base64)
M=MenuCanvas/Menu
B=MenuCanvas/fuelPanel/Card/RewardVideoButton

# $1 "watch" or "skip"
play() {
  local data="$work/$1" end
  mkdir -p "$data"
  if [ "$1" = watch ]; then end="wait 3.5"; else end="click Rewarded/Card/skipButton"; fi
  "$game" --headless --data-dir "$data" --script - <<END
pref set FirstTutorialRun int 0
pref set MenuTutorialFinished int 1
pref set MULTIPLAYER_TICKETS string $nine
wait-scene ZK_Garage 10
wait 1
click $M/MainPanel/storeButton
wait 0.5
click $M/salonPanel/SalonCard/BuyCarButton
click PurchaseCanvas/Question/Card/ConfirmBuy
wait 0.2
click $M/salonPanel/backButton
wait 0.2
click $M/MainPanel/fuelButton
wait 0.3
get $B
click $B
wait 2
ads
$end
frames 2
ads
pref get MULTIPLAYER_TICKETS
get RewardedVideoCanvas/RewardedVideoStatement
get RewardedVideoCanvas/RewardedVideoStatement/Card/succesedStatement
get $B
quit
END
}

check() { # outcome, tickets wanted, message shown, button interactable after
  local out
  out=$(play "$1")
  echo "$out"
  grep -q '"ok":false' <<<"$out" && fail "$1: a command failed"
  echo "$out" >"$work/$1.out"
  python3 - "$work/$1.out" "$2" "$3" "$4" <<'END' || fail "$1: wrong outcome"
import base64, json, sys
path, tickets, message, after = sys.argv[1:]
lines = [json.loads(l) for l in open(path)]
gets = [l for l in lines if l["cmd"] == "get"]
ads = [l for l in lines if l["cmd"] == "ads"]
assert gets[0]["interactable"] is True, "the button was off with 9 tickets"
assert ads[0]["card"] == "rewarded", ads[0]
assert ads[1]["card"] is None, ads[1]
stored = [l for l in lines if l["cmd"] == "pref" and l.get("exists")][-1]["value"]
count = base64.b64decode(stored).decode().removeprefix("MULTIPLAYER_TICKETS")
assert count == tickets, f"{count} tickets"
assert gets[1]["activeSelf"] == (message == "shown"), gets[1]
if message == "shown":
    assert gets[2]["activeInHierarchy"] is True, gets[2]
assert gets[3]["interactable"] == (after == "on"), gets[3]
END
}

check watch 10 shown off
check skip 9 hidden on
echo "e2e: rewarded video accepted"

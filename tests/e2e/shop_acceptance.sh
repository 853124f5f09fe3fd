#!/usr/bin/env bash
# The shop from the menu, headless, on a data folder whose tutorial is over:
# buying the Eclipse in the salon leaves 11000 and makes it the menu car, a
# workshop level of the Engine is bought for its price and the bottom panel
# shows the new figures at once, and muting the sound survives a restart.
#   shop_acceptance.sh SHIFTPOINT
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"
# The value of the first result line of command $2 that mentions $3.
field() { grep "\"cmd\":\"$2\"" <<<"$1" | grep -- "$3" | head -1 | python3 -c "
import json, sys
print(json.loads(sys.stdin.readline())['$4'])"; }

first=$(tutorial_over)
echo "$first"

M=MenuCanvas/Menu
shop=$(run <<END
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
wait 1
click $M/MainPanel/storeButton
wait 0.5
get $M/salonPanel/SalonCard/CarName
get $M/salonPanel/SalonCard/BuyCarButton/CarPrice
click $M/salonPanel/SalonCard/BuyCarButton
click PurchaseCanvas/Question/Card/ConfirmBuy
wait 0.2
pref get PlayerMoney
pref get MENU_CAR
get $M/salonPanel/SalonCard/BuyCarButton/CarPrice
click $M/salonPanel/backButton
wait 0.2
get $M/MainPanel/workshopButton
click $M/MainPanel/workshopButton
wait 0.2
get $M/workshopPanel/WorkshopCard/mainText
get $M/workshopPanel/WorkshopCard/buyButton/priceText
get $M/MainPanel/BotPanel/EngineValue
get $M/MainPanel/BotPanel/MarkValue
click $M/workshopPanel/WorkshopCard/buyButton
click PurchaseCanvas/Question/Card/ConfirmBuy
wait 0.2
pref get PlayerMoney
get $M/MainPanel/BotPanel/EngineValue
get $M/MainPanel/BotPanel/MarkValue
get $M/workshopPanel/WorkshopCard/partLevel
click MenuCanvas/TopPanel/SettingsButton
wait 0.2
click MenuCanvas/Settings/SettingsPanel/Card/SoundButton
pref get SoundMuted
quit
END
)
echo "$shop"
if grep -q '"ok":false' <<<"$first$shop"; then fail "a command failed"; fi
grep -q '"key":"PlayerMoney","ok":true,"type":"int","value":11000' <<<"$shop" ||
  fail "buying the Eclipse did not leave 11000"
grep -q '"key":"MENU_CAR","ok":true,"type":"string","value":"Eclipse"' <<<"$shop" ||
  fail "the Eclipse is not the menu car"
grep -q '"text":"In usage"' <<<"$shop" || fail "the bought car does not read In usage"
grep -q '"text":"Engine"' <<<"$shop" || fail "the workshop does not open on the Engine"
price=$(field "$shop" get priceText text)
[ "$price" -gt 0 ] || fail "no Engine price on offer"
grep -q "\"key\":\"PlayerMoney\",\"ok\":true,\"type\":\"int\",\"value\":$((11000 - price))" <<<"$shop" ||
  fail "the Engine level did not cost its price ($price)"
before=$(grep '"cmd":"get"' <<<"$shop" | grep 'BotPanel/EngineValue' | head -1)
after=$(grep '"cmd":"get"' <<<"$shop" | grep 'BotPanel/EngineValue' | tail -1)
[ "$before" != "$after" ] || fail "the bottom panel's engine figure did not change"
markBefore=$(grep '"cmd":"get"' <<<"$shop" | grep 'BotPanel/MarkValue' | head -1 | grep -o '"text":"[^"]*"')
markAfter=$(grep '"cmd":"get"' <<<"$shop" | grep 'BotPanel/MarkValue' | tail -1 | grep -o '"text":"[^"]*"')
[ "$markBefore" != "$markAfter" ] || fail "the bottom panel's mark did not change ($markAfter)"
grep -q '"text":"Level 2"' <<<"$shop" || fail "the workshop does not offer level 2 after the buy"
grep -q '"key":"SoundMuted","ok":true,"type":"int","value":1' <<<"$shop" || fail "muting was not stored"

again=$(run <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
wait 0.2
pref get SoundMuted
get MenuCanvas/Settings/SettingsPanel/Card/SoundButton
quit
END
)
echo "$again"
if grep -q '"ok":false' <<<"$again"; then fail "a command failed"; fi
grep -q '"key":"SoundMuted","ok":true,"type":"int","value":1' <<<"$again" ||
  fail "the mute did not survive the restart"
grep 'SoundButton' <<<"$again" | grep -q '"sprite":"SoundOff"' ||
  fail "the sound button does not show the sound off after the restart"

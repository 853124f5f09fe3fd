#!/usr/bin/env bash
# The menu from a data folder whose tutorial is over, headless: only the salon
# opens without a car; the race screen offers place 24 with its difficulty
# word and its start spends a ticket and loads the chapter's track with that
# opponent; the ticket countdown recovers when the wall clock moves; a tier-1
# car on the second chapter sees the notice and cannot start; with no ticket
# the out-of-tickets panel shows; German changes the texts and is kept; the
# training button races on the desert for no ticket.
#   menu_acceptance.sh SHIFTPOINT
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"
# The line of the first `get` of an object whose path ends in $2.
got() { grep '"cmd":"get"' <<<"$1" | grep -F -- "$2\"" | head -"${3:-1}" | tail -1; }
has() { grep -qF -- "$2" <<<"$1"; }
check() { if grep -q '"ok":false' <<<"$1"; then fail "a command failed in $2"; fi; }

M=MenuCanvas/Menu
C0=$M/racePanel/Chapter0
C1=$M/racePanel/Chapter1

first=$(tutorial_over)
check "$first" "the first run"

race=$(run <<END
wait-scene ZK_Garage 5
wait 1
get $M/MainPanel/raceButton
get $M/MainPanel/workshopButton
get $M/MainPanel/storeButton
click $M/MainPanel/storeButton
wait 0.5
click $M/salonPanel/SalonCard/BuyCarButton
click PurchaseCanvas/Question/Card/ConfirmBuy
wait 0.2
click $M/salonPanel/backButton
wait 0.2
get $M/MainPanel/raceButton
get MenuCanvas/TopPanel/Tickets
click $M/MainPanel/raceButton
wait 0.5
get $C0/Career/rankingText
click $C0/Career/RankingButton
wait 0.2
get $C0/bottomPanel/reward
get $C0/bottomPanel/dificultyLevel
get $C0/bottomPanel/difficultyFillTrack/difficultyFill
click $C0/bottomPanel/StartButton
wait-scene ZK_City_Night 5
wait 0.5
find Tier1_Car1_Color1
quit
END
)
echo "$race"
check "$race" "the race screen run"
has "$(got "$race" MainPanel/raceButton)" '"interactable":false' ||
  fail "the race button works without a car"
has "$(got "$race" MainPanel/workshopButton)" '"interactable":false' ||
  fail "the workshop button works without a car"
has "$(got "$race" MainPanel/storeButton)" '"interactable":true' || fail "the salon does not open"
has "$(got "$race" MainPanel/raceButton 2)" '"interactable":true' ||
  fail "the race button stays shut after buying a car"
has "$(got "$race" TopPanel/Tickets)" '"text":"10/10"' || fail "a new player does not hold 10/10"
has "$(got "$race" rankingText)" '"text":"25"' || fail "a fresh chapter does not show place 25"
# Place 24 pays 6700 and, at power 200 against the Eclipse's 79 + 205, is Easy.
has "$(got "$race" bottomPanel/reward)" '"text":"6700"' || fail "place 24's prize is not offered"
has "$(got "$race" dificultyLevel)" '"text":"Easy"' || fail "the difficulty word is not Easy"
has "$(got "$race" difficultyFill)" '"fillAmount":0.25' || fail "the difficulty bar is not a quarter"
has "$race" '"paths":["Tier1_Car1_Color1"]' || fail "the race is not against place 24's car"

# Back in the menu one ticket is spent and recovers 600 s after the start.
# Then the second chapter opens and no ticket is left for the next run (the
# store keeps the count encoded with its key).
none=$(printf 'MULTIPLAYER_TICKETS0' | base64)
clock=$(run <<END
wait-scene ZK_Garage 5
wait 0.5
get MenuCanvas/TopPanel/Tickets
get MenuCanvas/TopPanel/ticketTimer/Countdown
clock +300
wait 0.2
get MenuCanvas/TopPanel/Tickets
get MenuCanvas/TopPanel/ticketTimer/Countdown
clock +300
wait 0.2
get MenuCanvas/TopPanel/Tickets
get MenuCanvas/TopPanel/ticketTimer
pref set CurrentChapter int 1
pref set MULTIPLAYER_TICKETS string $none
quit
END
)
echo "$clock"
check "$clock" "the ticket clock run"
has "$(got "$clock" TopPanel/Tickets)" '"text":"9/10"' || fail "the start did not spend a ticket"
grep -qE '"text":"(10:00|09:5.)"' <<<"$(got "$clock" Countdown)" ||
  fail "the countdown does not start near 10:00"
grep -qE '"text":"(05:00|04:5.)"' <<<"$(got "$clock" Countdown 2)" ||
  fail "the countdown does not follow the clock"
has "$(got "$clock" TopPanel/Tickets 3)" '"text":"10/10"' || fail "the ticket did not come back"
has "$(got "$clock" TopPanel/ticketTimer)" '"activeSelf":false' ||
  fail "the countdown shows at the maximum"

# A tier-1 car on the second chapter sees the notice; with no ticket left
# Start shows the out-of-tickets panel.
low=$(run <<END
wait-scene ZK_Garage 5
wait 1
click $M/MainPanel/raceButton
wait 0.5
click $C0/nextChapter
wait 0.2
get $C1/informationPanel
get $C1/informationPanel/Notice
get $C1/Career/RankingButton
get $C1/Career/BossButton
get $C1/bottomPanel
get MenuCanvas/fuelPanel
click $C1/prevChapter
wait 0.2
click $C0/bottomPanel/StartButton
wait 0.5
get MenuCanvas/fuelPanel
get MenuCanvas/TopPanel/Tickets
quit
END
)
echo "$low"
check "$low" "the low-tier run"
has "$(got "$low" Chapter1/informationPanel)" '"activeSelf":true' || fail "no notice for a low tier"
has "$(got "$low" informationPanel/Notice)" 'You car tier is too low for this chapter!' ||
  fail "the notice does not say why"
has "$(got "$low" Chapter1/Career/RankingButton)" '"interactable":false' ||
  fail "the ranked race can be chosen below the tier"
has "$(got "$low" Chapter1/Career/BossButton)" '"interactable":false' ||
  fail "the boss race can be chosen below the tier"
has "$(got "$low" Chapter1/bottomPanel)" '"activeSelf":false' ||
  fail "the opponent is described below the tier"
has "$(got "$low" MenuCanvas/fuelPanel)" '"activeSelf":false' || fail "the tickets panel shows unasked"
has "$(got "$low" MenuCanvas/fuelPanel 2)" '"activeSelf":true' ||
  fail "no out-of-tickets panel without tickets"
has "$(got "$low" TopPanel/Tickets)" '"text":"0/10"' || fail "tickets changed without a race"

german=$(run <<END
wait-scene ZK_Garage 5
wait 0.5
get $M/MainPanel/raceButton/Label
click $M/MainPanel/settingsButton
wait 0.2
click MenuCanvas/Settings/SettingsPanel/Card/LanguageButton
wait 0.2
get MenuCanvas/Settings/SettingsPanel/Card/LanguageButton/Label
get MenuCanvas/Settings/SettingsPanel/Card/Title
get $M/MainPanel/raceButton/Label
get MenuCanvas/TopPanel/MoneyCaption
quit
END
)
echo "$german"
check "$german" "the language run"
has "$(got "$german" raceButton/Label)" '"text":"RACE"' || fail "English is not the default"
has "$(got "$german" LanguageButton/Label)" '"text":"Deutsch"' || fail "the button does not name German"
has "$(got "$german" Card/Title)" '"text":"EINSTELLUNGEN"' || fail "the settings stay English"
has "$(got "$german" raceButton/Label 2)" '"text":"RENNEN"' || fail "the main panel stays English"
has "$(got "$german" MoneyCaption)" '"text":"GELD"' || fail "the top strip stays English"

again=$(run <<END
wait-scene ZK_Garage 5
wait 0.5
get $M/MainPanel/raceButton/Label
get MenuCanvas/TopPanel/Tickets
click $M/MainPanel/raceButton
wait 0.3
click $M/racePanel/TrainingButton
wait-scene ZK_DesertTrack 5
quit
END
)
echo "$again"
check "$again" "the second language run"
has "$(got "$again" raceButton/Label)" '"text":"RENNEN"' || fail "German is not kept"

# The training race is free.
after=$(run <<END
wait-scene ZK_Garage 5
wait 0.5
get MenuCanvas/TopPanel/Tickets
quit
END
)
echo "$after"
check "$after" "the run after training"
[ "$(got "$again" TopPanel/Tickets | grep -o '"text":"[^"]*"')" = \
  "$(got "$after" TopPanel/Tickets | grep -o '"text":"[^"]*"')" ] || fail "training took a ticket"

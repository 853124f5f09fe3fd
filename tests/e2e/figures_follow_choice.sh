#!/usr/bin/env bash
# Every figure follows the player's choices: with German and mph picked on
# the settings panel, the race's speedometer reads mph, the race clock and
# the result's times are seconds to the thousandth with a decimal comma,
# and key names are German. The shift cue switched off there stays off the
# race's dashboard.
#   figures_follow_choice.sh SHIFTPOINT
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"
tutorial_over >/dev/null

S=MenuCanvas/Settings/SettingsPanel/Card
R=RaceCanvas/WinnerScreen/ResultPanel
out=$(run <<END
wait-scene ZK_Garage 10
wait 1
click MenuCanvas/TopPanel/SettingsButton
wait 0.5
click $S/LanguageButton
click $S/SpeedUnitButton
click $S/ShiftCueButton
frames 2
get $S/SpeedUnitButton/Label
get $S/ShiftCueButton/Label
pref get SpeedUnit
pref get ShiftCue
load-scene ZK_DesertTrack
wait-scene ZK_DesertTrack 10
drive good 60 until 1.5
get RaceCanvas/Dashboard/Speed/SpeedCaption
get RaceCanvas/TopPanel/RaceClock
get RaceCanvas/Gas/Keys
get RaceCanvas/Dashboard/ShiftLights/PredictiveCue
drive good 60
frames 5
get $R/RaceTimes
quit
END
)
echo "$out"
grep -q '"ok":false' <<<"$out" && fail "a command failed"
text() { grep '"cmd":"get"' <<<"$out" | grep -- "\"path\":\"$1\"" | head -1 | python3 -c '
import json, sys
print(json.loads(sys.stdin.readline())["text"])'; }
[ "$(text "$S/SpeedUnitButton/Label")" = mph ] || fail "the settings do not name mph"
grep '"key":"SpeedUnit"' <<<"$out" | grep -q '"value":"mph"' || fail "mph not kept"
[ "$(text RaceCanvas/Dashboard/Speed/SpeedCaption)" = mph ] || fail "the speedometer is not in mph"
[[ $(text RaceCanvas/TopPanel/RaceClock) =~ ^[0-9]+,[0-9]{3}$ ]] ||
  fail "race clock: $(text RaceCanvas/TopPanel/RaceClock)"
[[ $(text RaceCanvas/Gas/Keys) == Leertaste* ]] || fail "gas keys: $(text RaceCanvas/Gas/Keys)"
[[ $(text $R/RaceTimes) =~ ^DU\ \ [0-9]+,[0-9]{3}\ s.*--,---$ ]] ||
  fail "result times: $(text $R/RaceTimes)"
[ "$(text "$S/ShiftCueButton/Label")" = "SCHALTHILFE AUS" ] ||
  fail "the settings do not say the cue is off: $(text "$S/ShiftCueButton/Label")"
grep '"key":"ShiftCue"' <<<"$out" | grep -q '"value":0' || fail "the cue's switch not kept"
grep '"path":"RaceCanvas/Dashboard/ShiftLights/PredictiveCue"' <<<"$out" |
  grep -q '"activeInHierarchy":false' || fail "the cue shows in the race though switched off"

#!/usr/bin/env bash
# What reaches the speaker, recorded: the game runs in its window under Xvfb
# with SDL's disk audio driver, which writes every buffer the sound device
# would have played to a file in real time. While the game runs, each line
# the script driver answers is stamped with the file's size, so a stretch of
# the recording is known for each step: a click in the menu, the race from
# the line to the result. Then, from the samples alone:
#   - the menu click is heard over a quiet menu;
#   - the race is never silent from the line (before the first gas press) to
#     the result;
#   - the engine's note rises through each gear and drops at every shift;
#   - with the sound muted in the settings the same race is exact silence.
#   sound_window.sh SHIFTPOINT RECORDED_SOUND [DIR]   (DIR keeps the recordings)
# Exits 77 (skipped) where there is no display to open a window on.
set -euo pipefail
game=$1
measure=$2
keep=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "e2e: $*" >&2; exit 1; }

command -v xvfb-run >/dev/null || [[ -n ${DISPLAY:-} ]] || { echo "e2e: no xvfb-run, skipped"; exit 77; }

# A data folder past the tutorial; muted too when asked.
prepare() {
  local data=$1 muted=$2
  "$game" --headless --data-dir "$data" --script - >/dev/null <<END
frames 1
pref set FirstTutorialRun int 0
pref set MenuTutorialFinished int 1
pref set SoundMuted int $muted
quit
END
}

# One run: a click in the menu, then a race driven perfectly to the result.
# Writes the driver's answers to OUT, each after the recording's size in bytes.
record() {
  local data=$1 sound=$2 answers=$3
  cat >"$work/sound.script" <<'END'
wait-scene ZK_Garage 10
wait 1
click MenuCanvas/Menu/MainPanel/storeButton
wait 0.5
load-scene ZK_City_Night
wait-scene ZK_City_Night 10
wait 1
drive perfect 60 until 0.6
drive perfect 60
wait 1
quit
END
  local run=("$game" --windowed --data-dir "$data" --script "$work/sound.script")
  if [[ -z ${DISPLAY:-} ]]; then
    run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}")
  fi
  rm -f "$sound"
  set +e
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" "${run[@]}" 2>"$work/stderr" |
    while IFS= read -r line; do
      echo "$(stat -c %s "$sound" 2>/dev/null || echo 0) $line"
    done >"$answers"
  local code=${PIPESTATUS[0]}
  set -e
  if [[ $code -eq 3 ]]; then
    echo "e2e: no display, skipped"
    exit 77
  fi
  [[ $code -eq 0 ]] || { cat "$work/stderr" >&2; fail "the windowed run exited with $code"; }
}

# The recording's size when the driver answered command CMD (the Nth of
# that name), and the one before it.
at() { grep "\"cmd\":\"$2\"" <<<"$1" | sed -n "${3:-1}p" | cut -d' ' -f1; }

loud=$work/loud
prepare "$loud" 0
record "$loud" "$work/loud.raw" "$work/loud.out"
out=$(cat "$work/loud.out")
echo "$out" | cut -c1-200
grep -q "AUDIO:" "$work/stderr" && { cat "$work/stderr" >&2; fail "the disk audio device did not open"; }
grep '"cmd":"drive"' <<<"$out" | tail -1 | grep -q '"won":true' || fail "perfect driving did not win"

# The menu before the click, then the click's half second.
menu_quiet_from=$(at "$out" wait-scene 1)
menu_quiet_to=$(at "$out" wait 1)
click_to=$(at "$out" wait 2)
"$measure" "$work/loud.raw" level "$menu_quiet_from" "$menu_quiet_to"
quiet_peak=$("$measure" "$work/loud.raw" level "$menu_quiet_from" "$menu_quiet_to" | sed -n 's/.*peak //p')
click_peak=$("$measure" "$work/loud.raw" level "$menu_quiet_to" "$click_to" | sed -n 's/.*peak //p')
echo "menu peak $quiet_peak, with the click $click_peak"
awk -v q="$quiet_peak" -v c="$click_peak" 'BEGIN { exit !(c > 0.1 && c > 4 * q) }' ||
  fail "the menu click is not heard (peak $click_peak over $quiet_peak)"

# The race: from the line, before the first gas press, to the result. The
# engine's gears from a little after the launch, once the revs held on the
# line have fallen back to the wheels': how they are held there is the
# driver's business.
line=$(at "$out" wait 3)
launch=$(at "$out" drive 1)
result=$(at "$out" drive 2)
"$measure" "$work/loud.raw" heard "$line" "$result" || fail "the race falls silent before the result"
gear=$(grep '"cmd":"drive"' <<<"$out" | tail -1 | sed -n 's/.*"player":{[^}]*"gear":\([0-9]*\).*/\1/p')
[[ -n $gear && $gear -ge 3 ]] || fail "the race ended in gear '$gear'"
"$measure" "$work/loud.raw" engine "$launch" "$result" $((gear - 1)) ||
  fail "the engine's note does not follow the revs through the gears"

# Muted in the settings: the same race, not a sample above zero.
quiet=$work/quiet
prepare "$quiet" 1
record "$quiet" "$work/quiet.raw" "$work/quiet.out"
out=$(cat "$work/quiet.out")
"$measure" "$work/quiet.raw" silent "$(at "$out" wait-scene 1)" "$(at "$out" drive 2)" ||
  fail "the muted game is heard"

if [[ -n $keep ]]; then
  mkdir -p "$keep"
  cp "$work/loud.raw" "$work/quiet.raw" "$keep/"
fi
echo "e2e: sound recorded and checked"

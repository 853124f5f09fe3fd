#!/usr/bin/env bash
# The window's size: --size opens that size; the next start without it opens
# at the size the window had when it closed (here, after a script resized
# it); a window.json the game cannot read only means the default window.
#   window_size.sh SHIFTPOINT
set -euo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "e2e: $*" >&2; exit 1; }

# Sizes the command line refuses, each with the usage and exit code 2.
for bad in "--size 10x10" "--size 1280" "--size 1280x720x3" "--size 0x720" "--size +1280x720" \
  "--size 99999x720" "--headless --fullscreen"; do
  set +e
  # shellcheck disable=SC2086
  err=$("$game" $bad --data-dir "$data/refused" 2>&1 >/dev/null)
  code=$?
  set -e
  [ "$code" = 2 ] || fail "'$bad' exited with $code"
  grep -q -- "--size\|--fullscreen" <<<"$err" || fail "'$bad' did not say why: $err"
done
command -v xvfb-run >/dev/null || { echo "e2e: no xvfb-run; skipped"; exit 77; }

# The size of the screenshot the run took.
shot_size() {
  python3 - "$1" <<'END'
import struct, sys
data = open(sys.argv[1], 'rb').read()
print('%dx%d' % struct.unpack('>II', data[16:24]))
END
}
run() {  # run NAME [OPTION...]: a windowed run that takes one screenshot
  local name=$1
  shift
  printf 'frames 2\nscreenshot %s\n%s\nquit\n' "$data/$name.png" "${EXTRA:-}" >"$data/$name.script"
  xvfb-run -a -s "-screen 0 2560x1440x24" \
    "$game" --windowed --data-dir "$data/game" --script "$data/$name.script" "$@" >"$data/$name.log" 2>&1 ||
    { cat "$data/$name.log"; fail "the windowed run $name failed"; }
}

EXTRA="window 1000x480" run phone --size 2340x1080
[ "$(shot_size "$data/phone.png")" = 2340x1080 ] || fail "--size 2340x1080 opened $(shot_size "$data/phone.png")"
grep -q '"width":1000' "$data/phone.log" || fail "the script's window 1000x480 did not resize: $(cat "$data/phone.log")"

run again
[ "$(shot_size "$data/again.png")" = 1000x480 ] ||
  fail "the window did not come back at its last size: $(shot_size "$data/again.png")"

echo 'not json' >"$data/game/window.json"
run broken
[ "$(shot_size "$data/broken.png")" = 1280x720 ] ||
  fail "a broken window.json gave $(shot_size "$data/broken.png")"
echo "e2e: window sizes ok"

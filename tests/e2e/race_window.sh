#!/usr/bin/env bash
# A race in the real window, under Xvfb: from the menu onto the city track,
# `drive perfect` to a second and a half after the launch (the cars side by
# side), a screenshot of the race, on to the finish and a screenshot of the
# result screen (the first race of a run shows no advert). Both pictures must be whole frames of the window that are not one
# flat colour, taken while the race was running and while the won panel
# showed.
#   race_window.sh SHIFTPOINT [DIR]   (DIR keeps race.png and result.png)
# Exits 77 (skipped) where there is no display to open a window on.
set -euo pipefail
game=$1
keep=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data

fail() { echo "e2e: $*" >&2; exit 1; }

"$game" --headless --data-dir "$data" --script - >/dev/null <<'END'
frames 1
pref set FirstTutorialRun int 0
pref set MenuTutorialFinished int 1
quit
END

cat >"$work/race.script" <<END
wait-scene ZK_Garage 10
load-scene ZK_City_Night
wait-scene ZK_City_Night 10
drive perfect 60 until 1.5
race
screenshot $work/race.png
drive perfect 60
frames 20
get RaceCanvas/WinnerScreen/ResultPanel/YouWon
screenshot $work/result.png
quit
END

set +e
if [[ -n ${DISPLAY:-} ]]; then
  out=$("$game" --windowed --data-dir "$data" --script "$work/race.script" 2>&1)
else
  command -v xvfb-run >/dev/null || { echo "e2e: no xvfb-run, skipped"; exit 77; }
  out=$(LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --windowed --data-dir "$data" --script "$work/race.script" 2>&1)
fi
code=$?
set -e
echo "$out"
[[ $code -eq 3 ]] && { echo "e2e: no display, skipped"; exit 77; }
[[ $code -eq 0 ]] || fail "the windowed race exited with $code"

grep '"cmd":"race"' <<<"$out" | grep -q '"state":"racing"' || fail "the first shot was not mid-race"
grep '"cmd":"drive"' <<<"$out" | tail -1 | grep -q '"won":true' || fail "perfect driving did not win"
grep '"cmd":"get"' <<<"$out" | grep -q '"activeInHierarchy":true' ||
  fail "the won panel was not showing"

python3 - "$work/race.png" "$work/result.png" <<'END' || fail "a screenshot is not a whole, drawn frame"
import struct, sys, zlib

def pixels(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "unexpected pixel format"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    return width, height, channels, zlib.decompress(idat)

for path in sys.argv[1:]:
    width, height, channels, raw = pixels(path)
    assert (width, height) == (1280, 720), f"{path}: {width}x{height}"
    # Sampled bytes of the filtered rows: a flat frame filters to nearly
    # one value everywhere, a drawn one to many.
    stride = width * channels + 1
    seen = {raw[row * stride + 1 + col * channels] for row in range(0, height, 8)
            for col in range(0, width, 8)}
    assert len(seen) > 16, f"{path}: looks flat"
END

if [[ -n $keep ]]; then
  mkdir -p "$keep"
  cp "$work/race.png" "$work/result.png" "$keep/"
fi

#!/usr/bin/env bash
# The menu in a real window under Xvfb at 1280x720: the salon before the first
# purchase, the main panel with the bought car, the race screen and the
# workshop are each drawn and saved as a picture, and each picture holds more
# than a blank screen. With OUTDIR the pictures are kept there (menu.png,
# race_panel.png, salon.png, workshop.png: how docs/img is made).
#   menu_window.sh SHIFTPOINT [OUTDIR]
set -euo pipefail
game=$1
command -v xvfb-run >/dev/null || { echo "e2e: no xvfb-run; skipped"; exit 77; }
data=$(mktemp -d)
shots=${2:-$data/shots}
mkdir -p "$shots"
trap 'rm -rf "$data"' EXIT
fail() { echo "e2e: $*" >&2; exit 1; }

"$game" --headless --data-dir "$data/game" --script - >/dev/null <<'END'
pref set FirstTutorialRun int 0
pref set MenuTutorialFinished int 1
quit
END

M=MenuCanvas/Menu
cat >"$data/look.script" <<END
wait-scene ZK_Garage 10
wait 1.5
click $M/MainPanel/storeButton
wait 1.5
screenshot $shots/salon.png
click $M/salonPanel/SalonCard/BuyCarButton
click PurchaseCanvas/Question/Card/ConfirmBuy
wait 0.3
click $M/salonPanel/backButton
wait 2
screenshot $shots/menu.png
click $M/MainPanel/raceButton
wait 1.5
screenshot $shots/race_panel.png
click $M/racePanel/BackButton
wait 0.3
click $M/MainPanel/workshopButton
wait 1.5
screenshot $shots/workshop.png
quit
END
out=$(xvfb-run -a -s "-screen 0 1280x720x24" \
  "$game" --windowed --data-dir "$data/game" --script "$data/look.script" 2>&1) ||
  { echo "$out"; fail "the windowed run failed"; }
echo "$out"
for name in salon menu race_panel workshop; do
  python3 - "$shots/$name.png" <<'END' || fail "$name.png is missing or blank"
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
width, height = struct.unpack('>II', data[16:24])
assert (width, height) == (1280, 720), (width, height)
# Decompress the image data and count distinct bytes: a blank frame has a few.
pos, idat = 8, b''
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    if kind == b'IDAT':
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
assert len(set(zlib.decompress(idat))) > 64
END
done

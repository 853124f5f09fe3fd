#!/usr/bin/env bash
# Runs kept as their controls replay to the same slip in the real window as
# headless, bit for bit: the replay proof's runs (every scripted strategy
# over several cars and set-ups) and the player's own runs raced with
# `drive` on the city track with every strategy are written as run files
# headless, then each is replayed both headless and in the window under
# Xvfb; the slip, the time's bits and the fingerprint of the car's state at
# every physics step must be the recording's in both.
#   replay_window.sh SHIFTPOINT
# Exits 77 (skipped) where there is no display to open a window on.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"
runs=$(mktemp -d)
trap 'rm -rf "$data" "$runs"' EXIT
check_ok() { if grep -q '"ok":false' <<<"$1"; then echo "$1"; fail "$2: a command failed"; fi; }

strategies=(perfect perfect+nitro good good+nitro average average+nitro average-late
  average-late+nitro)
{
  echo "pref set FirstTutorialRun int 0"
  echo "wait-scene ZK_Garage 5"
  echo "pref set MenuTutorialFinished int 1"
  echo "run record $runs"
  for s in "${strategies[@]}"; do
    echo "load-scene ZK_City_Night"
    echo "wait-scene ZK_City_Night"
    echo "drive $s"
    echo "frames 5"
    echo "run export $runs/drive-$s.shiftrun"
  done
  echo "quit"
} >"$runs/record.script"
recorded=$("$game" --headless --data-dir "$data" --script "$runs/record.script")
check_ok "$recorded" "the recording"

{
  for f in "$runs"/*.shiftrun; do echo "run slip $f"; done
  echo "quit"
} >"$runs/replay.script"
headless=$("$game" --headless --data-dir "$data" --script "$runs/replay.script")
check_ok "$headless" "the headless replays"

set +e
if [[ -n ${DISPLAY:-} ]]; then
  windowed=$("$game" --windowed --data-dir "$data" --script "$runs/replay.script" 2>&1)
else
  command -v xvfb-run >/dev/null || { echo "e2e: no xvfb-run, skipped"; exit 77; }
  windowed=$(LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --windowed --data-dir "$data" --script "$runs/replay.script" 2>&1)
fi
code=$?
set -e
[[ $code -eq 3 ]] && { echo "e2e: no display, skipped"; exit 77; }
[[ $code -eq 0 ]] || { echo "$windowed"; fail "the windowed replays exited with $code"; }
check_ok "$windowed" "the windowed replays"

python3 - "$runs" <<END || fail "a replay is not its recording, bit for bit"
import glob, json, os, struct, sys
def replies(text, cmd):
    return [json.loads(l) for l in text.splitlines() if l.startswith('{"') and json.loads(l)["cmd"] == cmd]
recorded = replies("""$recorded""", "run")
proof = {r["file"]: r for r in recorded[0]["runs"]}
files = sorted(glob.glob(os.path.join(sys.argv[1], "*.shiftrun")))
headless = dict(zip(files, replies("""$headless""", "slip") or replies("""$headless""", "run")))
windowed = dict(zip(files, replies("""$windowed""", "run")))
assert len(headless) == len(files) == len(windowed), (len(files), len(headless), len(windowed))
drives = [f for f in files if os.path.basename(f).startswith("drive-")]
assert len(drives) == 8 and len(proof) == 200, (len(drives), len(proof))
keys = ("slip", "trace", "timeBits", "finished")
for f in files:
    h, w = headless[f], windowed[f]
    assert all(h[k] == w[k] for k in keys), (f, h, w)
    name = os.path.basename(f)
    if name in proof:
        assert all(proof[name][k] == h[k] for k in keys), (f, proof[name], h)
    assert h["finished"], (f, h)
# The player's runs: each file is the run its race timed, verified on
# export, and its replay gives that time; the race launched between two
# steps and the replay shifts its own launch onto the race's, which rounds
# in the float's last places, far under the thousandth the slip prints.
races = [l for l in replies("""$recorded""", "drive")]
exports = [r for r in recorded[1:]]
assert len(races) == len(exports) == 8, (len(races), len(exports))
for race, export in zip(races, exports):
    assert export["status"] == "verified" and export["time"] == race["playerTime"], (race, export)
    replayed = struct.unpack(">f", bytes.fromhex(headless[export["path"]]["timeBits"]))[0]
    assert abs(replayed - export["time"]) < 1e-5, (export, replayed)
END

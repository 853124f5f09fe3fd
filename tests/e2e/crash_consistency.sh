#!/usr/bin/env bash
# Kills the headless game with SIGKILL at random moments while it saves, again
# and again on one data folder, and checks after every kill that each save
# file is a whole version (it parses, and the counter it carries is one that
# was written), that some kills did land in the middle of a write (a
# temporary file was there after them), and that the next start loads
# everything without finding any file damaged and clears the temporary files
# the kills left behind, those of records.json and of kept copies included.
#   crash_consistency.sh SHIFTPOINT [RUNS]
set -euo pipefail
game=$1
runs=${2:-100}
data=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$data" "$work"' EXIT

# A run that saves as fast as it can from its first frame (the data manager
# is there from the start): every focus loss writes both save files and the
# preferences.
{
  for i in $(seq 1 400); do
    echo "pref set Counter int $i"
    echo "focus lost"
    echo "focus gained"
  done
} >"$work/saving.script"
printf 'pref set FirstTutorialRun int 0\nwait-scene ZK_Garage 5\nrecords\nlog\nquit\n' >"$work/check.script"
printf 'pref set FirstTutorialRun int 0\nwait-scene ZK_Garage 5\npref set Counter int 1\nfocus lost\nquit\n' >"$work/first.script"

# Every file of every kill, checked in one go at the end: a copy is cheap,
# starting a checker a hundred times is not.
check_snapshots() {
  python3 - "$work" "$runs" <<'END'
import json, sys
work, runs = sys.argv[1], int(sys.argv[2])
bad = 0
for run in range(1, runs + 1):
    for name in ("CarData.json", "ProgressData.json", "prefs.json"):
        path = f"{work}/run-{run}/{name}"
        try:
            text = open(path, encoding="utf-8").read()
            doc = json.loads(text)
            if name == "prefs.json" and "Counter" in doc:
                entry = doc["Counter"]
                assert entry["type"] == "int" and 1 <= entry["value"] <= 400, entry
            if name == "CarData.json":
                assert len(doc["cars"]) == 30
            if name == "ProgressData.json":
                assert len(doc["chapterEnemies"]) == 3 and len(doc["chapterBosses"]) == 3
        except FileNotFoundError:
            print(f"run {run}: {name} is missing", file=sys.stderr)
            bad += 1
        except Exception as e:
            print(f"run {run}: {name} is not a whole version: {e!r}", file=sys.stderr)
            bad += 1
sys.exit(1 if bad else 0)
END
}

# The first run writes the files once, so every later kill replaces a version.
"$game" --headless --data-dir "$data" --script "$work/first.script" >/dev/null
midwrite=0
for run in $(seq 1 "$runs"); do
  "$game" --headless --data-dir "$data" --script "$work/saving.script" >/dev/null 2>&1 &
  pid=$!
  # Anywhere from start-up into the saves, which follow each other without
  # pause once the first frame has run.
  sleep "0.$(printf '%03d' $((RANDOM % 150)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # A temporary of this very process: the kill landed between its creation and
  # its rename.
  if ls -A "$data" | grep -q "\.tmp-$pid-"; then midwrite=$((midwrite + 1)); fi
  mkdir "$work/run-$run"
  cp -p "$data"/*.json "$work/run-$run/" 2>/dev/null || true
done
check_snapshots || { echo "e2e: a kill left a save file that is not a whole version" >&2; exit 1; }

# Kills that all landed between writes would prove nothing about a torn one.
[ "$midwrite" -gt 0 ] || { echo "e2e: no kill landed during a write" >&2; exit 1; }

# Temporaries of the other files the game writes, as a kill leaves them: the
# records' and those of a damaged file's kept copy.
dead=$(sh -c 'echo $$')
for name in records.json prefs.json.corrupt CarData.json.corrupt.2; do
  echo half >"$data/.$name.tmp-$dead-0"
done
orphans=$(ls -A "$data" | grep -c '\.tmp-' || true)
out=$("$game" --headless --data-dir "$data" --script "$work/check.script" 2>&1)
if grep -qi 'damaged\|corrupt\|cannot be read\|cannot read' <<<"$out"; then
  echo "$out"
  echo "e2e: the files after the kills did not load cleanly" >&2
  exit 1
fi
if ls -A "$data" | grep -q '\.tmp-'; then
  ls -la "$data" >&2
  echo "e2e: temporary files of killed runs were left behind" >&2
  exit 1
fi
ls -A "$data" | grep -q corrupt && { echo "e2e: a .corrupt copy appeared" >&2; exit 1; }
echo "e2e: $runs kills, $midwrite of them during a write, every file whole; $orphans temporary files of killed saves removed at the next start"

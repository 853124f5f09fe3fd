#!/usr/bin/env bash
# Two runs on one data folder: what the first run leaves, the second finds.
#   two_runs.sh SHIFTPOINT
set -euo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

first=$("$game" --headless --data-dir "$data" --script - <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
pref set PlayerMoney int 12345
focus lost
quit
END
)
echo "$first"
cp "$data/CarData.json" "$data/CarData.first"

second=$("$game" --headless --data-dir "$data" --script - <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
pref get PlayerMoney
focus lost
log
quit
END
)
echo "$second"
if grep -q '"ok":false' <<<"$first$second"; then echo "e2e: a command failed" >&2; exit 1; fi
grep -q '"key":"PlayerMoney","ok":true,"type":"int","value":12345' <<<"$second"
if grep -qi 'damaged\|corrupt' <<<"$second"; then echo "e2e: the saves read as damaged" >&2; exit 1; fi
cmp "$data/CarData.json" "$data/CarData.first"
[ ! -e "$data/CarData.json.corrupt" ]

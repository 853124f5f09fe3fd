#!/usr/bin/env bash
# Two runs on one data folder: what the first run leaves, the second finds.
#   two_runs.sh SHIFTPOINT
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"

first=$(run <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
pref set PlayerMoney int 12345
focus lost
quit
END
)
echo "$first"
cp "$data/CarData.json" "$data/CarData.first"

second=$(run <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
pref get PlayerMoney
focus lost
log
quit
END
)
echo "$second"
if grep -q '"ok":false' <<<"$first$second"; then fail "a command failed"; fi
grep -q '"key":"PlayerMoney","ok":true,"type":"int","value":12345' <<<"$second"
if grep -qi 'damaged\|corrupt' <<<"$second"; then fail "the saves read as damaged"; fi
cmp "$data/CarData.json" "$data/CarData.first"
[ ! -e "$data/CarData.json.corrupt" ]

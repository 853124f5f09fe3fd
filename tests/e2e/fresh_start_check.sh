#!/usr/bin/env bash
# The first run's files: both save files as a new game has them, the money.
set -euo pipefail
data=$1
out=$2
golden=$(dirname "$0")/../data/golden
cmp "$data/CarData.json" "$golden/CarData.json"
cmp "$data/ProgressData.json" "$golden/ProgressData.json"
grep -q '"key":"PlayerMoney","ok":true,"type":"int","value":60000' "$out"

#!/usr/bin/env bash
# The headless game against save files it cannot use, one case per run:
#   save_faults.sh SHIFTPOINT permission-denied|bad-field-then-quit|fifo|records-blocked
# Each case checks what the player keeps, not only that the game went on.
set -euo pipefail
game=$1
case_name=$2
data=$(mktemp -d)
trap 'chmod -R u+rwX "$data" 2>/dev/null; rm -rf "$data"' EXIT

fail() { echo "e2e ($case_name): $*" >&2; exit 1; }

# Runs the game on the data folder with a script from standard input; as
# root the run drops to an unprivileged user, for whom permissions hold.
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || fail "running as root needs setpriv to drop privileges"
  chown -R nobody "$data"
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
play() {
  timeout 60 "${as_player[@]}" "$game" --headless --data-dir "$data" --script - 2>&1
}

new_player() {
  local out
  out=$(play <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
pref set PlayerMoney int 12345
focus lost
quit
END
)
  grep -q '"ok":false' <<<"$out" && fail "the first run failed: $out"
  [ -f "$data/CarData.json" ] && [ -f "$data/prefs.json" ] || fail "the first run saved nothing"
}

case "$case_name" in
  permission-denied)
    new_player
    sha_before=$(cd "$data" && sha256sum CarData.json prefs.json)
    chmod 000 "$data/CarData.json" "$data/prefs.json"
    out=$(play <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
focus lost
pref get PlayerMoney
log
quit
END
) || true
    echo "$out"
    grep -q 'cannot be read' <<<"$out" || fail "no log line for the unreadable cars file"
    grep -q 'NOTICE: Saved progress could not be read: permission denied in' <<<"$out" ||
      fail "no notice for the player"
    chmod 600 "$data/CarData.json" "$data/prefs.json"
    [ "$(cd "$data" && sha256sum CarData.json prefs.json)" = "$sha_before" ] ||
      fail "an unreadable file was written over"
    out=$(play <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
pref get PlayerMoney
quit
END
)
    grep -q '"key":"PlayerMoney","ok":true,"type":"int","value":12345' <<<"$out" ||
      fail "the money did not come back once the files could be read: $out"
    ;;

  bad-field-then-quit)
    new_player
    # Car 0 bought with an upgraded part, and one field the game cannot use.
    python3 - "$data/CarData.json" <<'END'
import json, sys
path = sys.argv[1]
doc = json.load(open(path))
doc["cars"][0]["CarStatus"] = "Bought"
doc["cars"][0]["parts"][2]["upgradeLevel"] = 3
doc["cars"][1]["CarStatus"] = "Sold"
open(path, "w").write(json.dumps(doc, indent=4))
END
    cp "$data/CarData.json" "$data/damaged.json"
    # Killed before any save: the damaged file must still be there. The
    # script comes through a pipe held open, so the game sits in the garage
    # waiting for its next line however fast headless frames run, and is
    # killed only once it has got there.
    pipe_dir=$(mktemp -d)
    mkfifo "$pipe_dir/script"
    "${as_player[@]}" "$game" --headless --data-dir "$data" --script - \
      <"$pipe_dir/script" >"$pipe_dir/out" 2>&1 &
    pid=$!
    exec 3>"$pipe_dir/script"
    printf 'pref set FirstTutorialRun int 0\nwait-scene ZK_Garage 5\n' >&3
    for _ in $(seq 300); do
      grep -q '"cmd":"wait-scene"' "$pipe_dir/out" && break
      sleep 0.1
    done
    grep -q '"cmd":"wait-scene".*"ok":true' "$pipe_dir/out" ||
      fail "the game did not reach the garage: $(cat "$pipe_dir/out")"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    exec 3>&-
    rm -rf "$pipe_dir"
    cmp -s "$data/CarData.json" "$data/damaged.json" || fail "the damaged file was moved or changed"
    # A normal quit, with no focus change, saves what was good.
    out=$(play <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
quit
END
)
    cmp -s "$data/CarData.json.corrupt" "$data/damaged.json" || fail "no copy of the damaged file"
    python3 - "$data/CarData.json" <<'END' || fail "the quit did not save the good data"
import json, sys
cars = json.load(open(sys.argv[1]))["cars"]
assert cars[0]["CarStatus"] == "Bought", cars[0]["CarStatus"]
assert cars[0]["parts"][2]["upgradeLevel"] == 3
assert cars[1]["CarStatus"] == "Avaible"
END
    out=$(play <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
log
quit
END
)
    grep -qi 'damaged' <<<"$out" && fail "the file saved at quit reads as damaged: $out"
    ;;

  fifo)
    mkfifo "$data/prefs.json"
    [ "$(id -u)" -eq 0 ] && chown nobody "$data/prefs.json"
    status=0
    out=$(play <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
pref set PlayerMoney int 5
focus lost
log
quit
END
) || status=$?
    echo "$out"
    [ "$status" -ne 124 ] || fail "start-up hung on the FIFO"
    grep -q 'cannot read preferences' <<<"$out" || fail "no log line for the FIFO"
    grep -q '"cmd":"quit","ok":true' <<<"$out" || fail "the run did not get to the end"
    [ -p "$data/prefs.json" ] || fail "the FIFO was replaced"
    ;;

  records-blocked)
    # A folder stands where records.json goes while a race is won: the best
    # the result shows cannot be written, the player is told, and once the
    # folder is gone the next focus loss writes it.
    new_player
    python3 - "$game" "$data" "${as_player[@]}" <<'END' || fail "the best was lost"
import json, os, subprocess, sys
game, data, prefix = sys.argv[1], sys.argv[2], sys.argv[3:]
run = subprocess.Popen(prefix + [game, "--headless", "--data-dir", data, "--script", "-"],
                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       text=True)
def send(line):
    run.stdin.write(line + "\n")
    run.stdin.flush()
    return json.loads(run.stdout.readline())
send("pref set FirstTutorialRun int 0")
send("wait-scene ZK_Garage 5")
send("load-scene ZK_City_Night")
send("wait-scene ZK_City_Night")
# The book is read at start; the folder comes afterwards, as a full disk
# or a permission change would.
start = send("records")
assert start["writable"] is True, start
blocked = os.path.join(data, "records.json")
os.mkdir(blocked)
won = send("drive perfect")
assert won.get("won"), won
quarter = won["slip"]["player"]["quarter"]
# The run is booked once the result screen has shown.
send("frames 5")
assert send("records")["writable"] is False
os.rmdir(blocked)
send("focus lost")
send("quit")
_, err = run.communicate(timeout=60)
assert "NOTICE: Progress could not be saved" in err, err
bests = json.load(open(blocked))["bests"]
assert any(b["slip"]["quarter"] == quarter for b in bests), (quarter, bests)
END
    out=$(play <<'END'
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
records
quit
END
)
    grep -q '"cmd":"records".*"quarter"' <<<"$out" || fail "the best did not survive a restart: $out"
    ;;

  *)
    fail "unknown case"
    ;;
esac
echo "e2e ($case_name): passed"

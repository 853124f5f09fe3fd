#!/usr/bin/env bash
# A game ended by SIGTERM, SIGINT or SIGHUP keeps what it held in memory, as
# a quit does: a preference set just before (not yet written behind) is in
# prefs.json afterwards, whether the signal finds the script waiting for
# its next line or in the middle of a long wait, and the exit code tells of
# the signal. A script path that names a folder is refused with a message
# instead of running as an empty script that succeeded.
#   signals.sh SHIFTPOINT
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"

tutorial_over >/dev/null

python3 - "$game" "$data" <<'END'
import json, signal, subprocess, sys, time

game, data = sys.argv[1], sys.argv[2]
problems = []
for name in ("SIGTERM", "SIGINT", "SIGHUP"):
    for during_wait in (False, True):
        number = getattr(signal, name)
        value = int(number) * 10 + during_wait
        run = subprocess.Popen(
            [game, "--headless", "--data-dir", data, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        lines = ["pref set FirstTutorialRun int 0", "wait-scene ZK_Garage 5",
                 f"pref set Signalled int {value}"]
        run.stdin.write("".join(l + "\n" for l in lines))
        run.stdin.flush()
        for _ in lines:
            run.stdout.readline()
        if during_wait:
            # Hours of game time: only the signal ends it.
            run.stdin.write("wait 100000\n")
            run.stdin.flush()
            time.sleep(0.3)
        run.send_signal(number)
        try:
            code = run.wait(timeout=20)
        except subprocess.TimeoutExpired:
            run.kill()
            problems.append(f"{name}: the game did not end")
            continue
        where = "during a wait" if during_wait else "between lines"
        if code != 128 + int(number):
            problems.append(f"{name} {where}: exit code {code}")
        stored = json.load(open(f"{data}/prefs.json")).get("Signalled", {}).get("value")
        if stored != value:
            problems.append(f"{name} {where}: prefs.json holds {stored}, not {value}")
for p in problems:
    print("e2e:", p, file=sys.stderr)
sys.exit(1 if problems else 0)
END

set +e
out=$("$game" --headless --data-dir "$data" --script "$data" 2>&1)
code=$?
set -e
[ "$code" -eq 2 ] || fail "a folder as the script exited $code"
grep -q "it is a folder" <<<"$out" || fail "a folder as the script gave no message: $out"
echo "e2e: SIGTERM, SIGINT and SIGHUP save the pending preferences; a folder is no script"

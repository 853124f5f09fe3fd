#!/usr/bin/env bash
# "Race a challenge" between two players, through the game's own screens: a
# best run exported from the bests card lands in the exports folder and the
# card's page says where; in a friend's game, given that file on the command
# line, with an edited copy and a copy from another build put in its
# challenges folder, the challenges page lists them, refuses the edited one
# naming its check, races the verified one as the ghost (not beaten by an
# average run) and the other build's one, unreplayed, as a ghost marked
# unverified (beaten by a perfect run), and the slip says so; neither race,
# nor any verdict, changes the friend's career or money.
#   challenge_race.sh SHIFTPOINT
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"
friend=$(mktemp -d)
out=$(mktemp -d)  # what each run printed, for the checks to read
trap 'rm -rf "$data" "$friend" "$out"' EXIT
check_ok() { if grep -q '"ok":false' <<<"$1"; then echo "$1"; fail "$2: a command failed"; fi; }
M=MenuCanvas/Menu
# A first start that owns a car, so the garage opens.
owner() {
  cat <<END
pref set FirstTutorialRun int 0
wait-scene ZK_Garage 5
pref set MenuTutorialFinished int 1
wait 1.5
click $M/MainPanel/storeButton
wait 1.5
click $M/salonPanel/SalonCard/BuyCarButton
wait 0.3
click PurchaseCanvas/Question/Card/ConfirmBuy
wait 0.5
click $M/salonPanel/backButton
wait 1.5
END
}

raced=$({ owner; cat <<END
load-scene ZK_City_Night
wait-scene ZK_City_Night
drive perfect
frames 5
load-scene ZK_Garage
wait-scene ZK_Garage 5
wait 1.5
click $M/MainPanel/garageButton
wait 1.5
click $M/garagePanel/PersonalBests/ExportButton
wait 0.3
get MenuCanvas/ExportPage/ExportPageCard/Best1/Run
click MenuCanvas/ExportPage/ExportPageCard/Best1/Export
frames 1
get MenuCanvas/ExportPage/ExportPageCard/Message
quit
END
} | run)
check_ok "$raced" "the exported run"
echo "$raced" >"$out/raced"
exported=("$data"/exports/*.shiftrun)
[ -s "${exported[0]}" ] || fail "no file in the exports folder"
python3 - "${exported[0]}" "$out/raced" <<'END' || { echo "$raced"; fail "the export is not the best run, or it does not say where"; }
import json, os, sys
lines = [json.loads(l) for l in open(sys.argv[2]) if l.startswith("{")]
drive = next(l for l in lines if l["cmd"] == "drive")
row, message = [l for l in lines if l["cmd"] == "get"]
path = sys.argv[1]
run = json.load(open(path))
assert run["time"] == drive["playerTime"], (run["time"], drive["playerTime"])
name = os.path.basename(path)
assert name.startswith("Eclipse-city-") and name.endswith(".shiftrun"), name
assert name in message["text"] and os.path.dirname(path) in message["text"], message
assert row["text"].startswith("City"), row
END

# The friend is given the file on the command line; the others are put in
# the folder by hand.
cp "${exported[0]}" "$out/1-friend.shiftrun"
mkdir -p "$friend/challenges"
python3 - "${exported[0]}" "$friend/challenges" <<'END'
import json, os, sys
def fnv(text):
    h = 14695981039346656037
    for c in text.encode():
        h = ((h ^ c) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h
def sealed(run):
    body = {k: v for k, v in run.items() if k != "checksum"}
    # As the game hashes it: keys in order, no spaces.
    run["checksum"] = fnv(json.dumps(body, sort_keys=True, separators=(",", ":"), ensure_ascii=False))
    return run
run = json.load(open(sys.argv[1]))
assert sealed(dict(run))["checksum"] == run["checksum"], "the hash is not the game's"
edited = dict(run, time=run["time"] - 0.5)
json.dump(sealed(edited), open(os.path.join(sys.argv[2], "2-edited.shiftrun"), "w"))
# Another build's run, which no check here can hold to its claim: a
# launch and no shift after it, far slower than the time it claims.
other = dict(run, build="0.0.1+elsewhere", controls=run["controls"][:4])
json.dump(sealed(other), open(os.path.join(sys.argv[2], "3-other.shiftrun"), "w"))
END

first=$({ owner; echo quit; } |
  "$game" --headless --data-dir "$friend" --challenge "$out/1-friend.shiftrun" --script -)
check_ok "$first" "the friend's first start"
career() { (cd "$friend" && sha256sum CarData.json ProgressData.json); }
before=$(career)
page=MenuCanvas/ChallengePage/ChallengePageCard
race_it() {  # FILE-ROW STRATEGY
  cat <<END
wait-scene ZK_Garage 5
wait 1.5
pref get PlayerMoney
click $M/MainPanel/garageButton
wait 1.5
click $M/garagePanel/PersonalBests/ChallengesButton
wait 0.3
click $page/File$1
frames 1
get $page/Message
click $page/RaceChallenge
wait-scene ZK_City_Night
drive $2
frames 5
get RaceCanvas/TimeSlip/SlipOverlay/SlipCard/Ticket/Challenge
load-scene ZK_Garage
wait-scene ZK_Garage 5
pref get PlayerMoney
quit
END
}
verdicts=$("$game" --headless --data-dir "$friend" --script - <<END
wait-scene ZK_Garage 5
wait 1.5
run challenges
click $M/MainPanel/garageButton
wait 1.5
click $M/garagePanel/PersonalBests/ChallengesButton
wait 0.3
get $page/File1/Name
get $page/File2/Name
get $page/File3/Name
click $page/File2
frames 1
get $page/Message
get $page/RaceChallenge
quit
END
)
check_ok "$verdicts" "the challenges page"
echo "$verdicts" >"$out/verdicts"
verified=$(race_it 1 average | "$game" --headless --data-dir "$friend" --script -)
check_ok "$verified" "the race against the verified challenge"
echo "$verified" >"$out/verified"
other=$(race_it 3 perfect | "$game" --headless --data-dir "$friend" --script -)
check_ok "$other" "the race against the other build's challenge"
echo "$other" >"$out/other"
python3 - "$out" <<'END' || { echo "$verdicts"; echo "$verified"; echo "$other"; fail "the challenges are not raced as they should be"; }
import json, os, sys
def lines(name, cmd):
    replies = [json.loads(l) for l in open(os.path.join(sys.argv[1], name)) if l.startswith('{"')]
    return [r for r in replies if r["cmd"] == cmd]
listed = lines("verdicts", "run")[0]
assert listed["files"] == ["1-friend.shiftrun", "2-edited.shiftrun", "3-other.shiftrun"], listed
gets = lines("verdicts", "get")
names, said, race = gets[:3], gets[3], gets[4]
assert [n["text"] for n in names] == listed["files"], names
assert said["text"].startswith("REFUSED") and "replay" in said["text"], said
assert not race["activeSelf"], race
for text, words, won, slip in (("verified", "Verified", False, "challenge not beaten\nverified"),
                               ("other", "unverified: other version", True,
                                "challenge beaten\nunverified: other version")):
    message, ticket = lines(text, "get")
    drive = lines(text, "drive")[0]
    before, after = [p["value"] for p in lines(text, "pref")]
    assert message["text"].startswith(words), message
    assert drive["won"] is won, drive
    assert ticket["text"] == slip, ticket
    assert before == after, (before, after)
END
[ "$before" = "$(career)" ] || fail "a challenge changed the friend's career"

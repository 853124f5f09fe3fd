# What the end-to-end scripts share, sourced with the game under test:
#   . "$(dirname "${BASH_SOURCE[0]}")/e2e_support.sh" "$1"
# gives $game, a fresh data folder $data that goes when the script ends,
# fail MESSAGE, and run (a script on stdin, headless, on $data).
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() { echo "e2e: $*" >&2; exit 1; }
run() { "$game" --headless --data-dir "$data" --script -; }
# A first run that marks the tutorial over and quits; set before the start-up
# scene decides, so the tutorial race never starts. Prints its results.
tutorial_over() {
  run <<'END'
pref set FirstTutorialRun int 0
pref set MenuTutorialFinished int 1
quit
END
}

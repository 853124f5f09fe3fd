#!/usr/bin/env bash
# A start the game cannot make must say why and what to do, and exit
# non-zero before anything runs; each case is the options, the exit code
# and a piece of the message.
#   refusals.sh SHIFTPOINT
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
touch "$work/a-file"
mkdir "$work/read-only"
chmod 500 "$work/read-only"

# options | expected exit code | text the message must hold
cases=(
  "--data-dir \"\"|2|--data-dir needs a folder name"
  "--headless --data-dir $work/a-file --script /dev/null|2|'$work/a-file': it is a file, not a folder"
  "--headless --data-dir $work/a-file/below --script /dev/null|2|cannot keep saves in '$work/a-file/below'"
  "--headless --data-dir $work/data --start-scene NoSuchScene --script /dev/null|2|the scenes are: "
  "--headless --data-dir $work/data --script $work/missing.script|2|cannot read script"
  "--no-such-option|2|unknown option '--no-such-option'"
  "--challenge \"\"|2|--challenge needs a run file's name"
  "--headless --data-dir $work/data --challenge $work/missing.shiftrun --script /dev/null|2|cannot take the challenge '$work/missing.shiftrun': there is no such file"
  "--headless --data-dir $work/data --challenge $work --script /dev/null|2|there is no such file"
)
# Root writes through permission bits; the check is only meaningful for others.
if [ "$(id -u)" -ne 0 ]; then
  cases+=("--headless --data-dir $work/read-only --script /dev/null|2|files cannot be written in it")
fi

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r options want_code want_text <<<"$entry"
  eval "args=($options)"
  message=$(timeout 20 "$game" "${args[@]}" 2>&1 </dev/null)
  code=$?
  if [ "$code" -ne "$want_code" ] || [[ "$message" != *"$want_text"* ]]; then
    echo "FAIL: shiftpoint $options -> exit $code, wanted $want_code and \"$want_text\":"
    echo "$message" | head -n 5
    failed=1
  fi
done

# Nothing may have been started in a refused folder.
if [ -e "$work/data/CarData.json" ]; then
  echo "FAIL: a refused start wrote saves"
  failed=1
fi

version=$("$game" --version)
if [[ ! "$version" =~ ^shiftpoint\ [0-9]+\.[0-9]+\.[0-9]+\ \(commit\ [^\)]+\)$ ]]; then
  echo "FAIL: --version printed \"$version\""
  failed=1
fi
exit $failed

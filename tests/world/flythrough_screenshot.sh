#!/usr/bin/env bash
# flythrough_screenshot.sh DASHVALE PNG_PROBE FOLDER: a fly-through in a virtual window writes a screenshot
# of the track in its environment: the right size, many colours, the sky above and the track below.
set -u
binary=$1 probe=$2 folder=$3
here=$(dirname "${BASH_SOURCE[0]}")
rm -rf "$folder"
mkdir -p "$folder"
shot="$folder/flythrough.png"
# Runs until the shot is written, however long a loaded machine takes to reach three seconds of game time.
session=$("$here/../e2e/under_xvfb.sh" "$here/../e2e/run_until_logged.sh" "Screenshot $shot" "$folder/run.log" \
    "$binary" --flythrough --level 4 --no-sound --screenshot "$shot" --at 3 --data-dir "$folder" 2>&1)
code=$?
output=$(cat "$folder/run.log" 2>/dev/null; echo "$session")
[[ $code -eq 77 ]] && { echo "$output"; exit 77; }
[[ $code -eq 0 ]] || { echo "$output"; echo "exit code $code"; exit 1; }
grep -q "Screenshot $shot" <<<"$output" || { echo "$output"; echo "no screenshot was reported"; exit 1; }

read -r _ size _ colours _ mean < <("$probe" "$shot")
echo "screenshot $size, $colours colours, mean brightness $mean"
[[ $size == 540x960 ]] || { echo "wrong size $size"; exit 1; }
(( colours > 300 )) || { echo "too few colours ($colours): a blank or flat picture"; exit 1; }
(( ${mean%.*} > 40 && ${mean%.*} < 240 )) || { echo "too dark or too bright (mean $mean)"; exit 1; }
top=$("$probe" "$shot" 270 3)
bottom=$("$probe" "$shot" 270 900)
[[ "$top" != "$bottom" ]] || { echo "sky and track are the same colour ($top)"; exit 1; }
exit 0

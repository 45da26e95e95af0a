#!/usr/bin/env bash
# loading_screenshot.sh DASHVALE PNG_PROBE FOLDER: a windowed start, caught just under a second in, shows the
# loading screen: the title's pink stripe, and the rounded bar filled green on its left and dark on its right.
set -u
binary=$1 probe=$2 folder=$3
here=$(dirname "${BASH_SOURCE[0]}")
rm -rf "$folder"
mkdir -p "$folder"
shot="$folder/loading.png"
# Runs until the shot is written, however long a loaded machine takes to reach 0.9 s of game time.
session=$("$here/under_xvfb.sh" "$here/run_until_logged.sh" "Screenshot $shot" "$folder/run.log" \
    "$binary" --screenshot "$shot" --at 0.9 --data-dir "$folder" 2>&1)
code=$?
output=$(cat "$folder/run.log" 2>/dev/null; echo "$session")
[[ $code -eq 77 ]] && { echo "$output"; exit 77; }
[[ $code -eq 0 ]] || { echo "$output"; echo "exit code $code"; exit 1; }
grep -q "Screenshot $shot" <<<"$output" || { echo "$output"; echo "no screenshot was reported"; exit 1; }
# The game is closed a few frames after the shot; only what came before the shot counts.
sed "/Screenshot /q" <<<"$output" | grep -q "Game state" &&
    { echo "$output"; echo "the game scene came in before the shot"; exit 1; }

source "$here/pixel_checks.sh"
expect_shot "$shot" 540x960 100
# Hues, not brightness: on a loaded machine the opening fade may still be dimming the screen at the shot.
# dominant SHOT X Y WHAT CHANNEL: exits the test with 1 unless CHANNEL (0 red, 1 green) is at least 40 over
# both others there.
dominant() {
    local -a c=($("$probe" "$1" "$2" "$3"))
    local main=${c[$5]} other1=${c[$(( ($5 + 1) % 3 ))]} other2=${c[$(( ($5 + 2) % 3 ))]}
    (( main >= other1 + 40 && main >= other2 + 40 )) || { echo "$4 is not there: ${c[*]} at $2,$3"; exit 1; }
}
dominant "$shot" 270 460 "the title stripe" 0
# The fill's rounded left end is drawn from the first moment; how far it reaches depends on the machine.
dominant "$shot" 96 740 "the filled left of the bar" 1
expect_pixel "$shot" 420 740 "the empty right of the bar" 0 60 0 60 20 90
exit 0

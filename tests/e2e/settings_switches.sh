#!/usr/bin/env bash
# settings_switches.sh DASHVALE FOLDER: opens the options screen with a mouse click in a real window (xdotool
# under Xvfb), clicks the sound and vibration switches and checks that the settings file follows each click.
set -u
binary=$1 folder=$2
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 77; }
rm -rf "$folder"
mkdir -p "$folder"
# A player past the practice race, so that the main menu has its settings button.
printf '%s' '{"saveVersion": "0.3", "freshInstall": false, "showedRateUs": true,
              "levelPack": {"overallLevel": 1, "tutorialLevel": 1}, "environmentStageId": 1}' >"$folder/SaveData.json"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
source "$(dirname "${BASH_SOURCE[0]}")/free_display.sh"
display=$(free_display 500)
log="$folder/run.log"
xvfb-run -n "$display" -s "-screen 0 1280x1024x24" "$(dirname "${BASH_SOURCE[0]}")/settings_switches_session.sh" \
    "$binary" "$folder" "$log"
code=$?
grep -v '^\[debug\]' "$log" | tail -n 20
[[ $code -eq 0 ]] || { echo "exit code $code"; exit 1; }
exit 0

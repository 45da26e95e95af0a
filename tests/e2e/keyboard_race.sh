#!/usr/bin/env bash
# keyboard_race.sh DASHVALE FOLDER: plays from the main menu through a race to the results and on to the next
# menu with key presses alone (xdotool under Xvfb): Return shows the focus and presses the play button, Up
# drives, Return goes on from the results.
set -u
binary=$1 folder=$2
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 77; }
rm -rf "$folder"
mkdir -p "$folder"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
source "$(dirname "${BASH_SOURCE[0]}")/free_display.sh"
display=$(free_display 500)
log="$folder/run.log"
xvfb-run -n "$display" -s "-screen 0 1280x1024x24" "$(dirname "${BASH_SOURCE[0]}")/keyboard_race_session.sh" \
    "$binary" "$folder" "$log"
code=$?
grep -v '^\[debug\]' "$log" | tail -n 40
[[ $code -eq 0 ]] || { echo "exit code $code"; exit 1; }
exit 0

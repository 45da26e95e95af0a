#!/usr/bin/env bash
# keyboard_race.sh DASHVALE FOLDER: plays from the main menu through a race to the results and on to the next
# menu with key presses alone (xdotool under Xvfb): Return shows the focus and presses the play button, Up
# drives, Return goes on from the results.
set -u
binary=$1 folder=$2
here=$(dirname "${BASH_SOURCE[0]}")
rm -rf "$folder"
mkdir -p "$folder"
source "$here/xdotool_session.sh"
run_xdotool_session "$here/keyboard_race_session.sh" "$binary" "$folder" 40

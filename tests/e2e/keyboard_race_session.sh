#!/usr/bin/env bash
# keyboard_race_session.sh DASHVALE FOLDER LOG, on a display already running: the keys-only race of
# keyboard_race.sh, from the main menu to the results. Each key waits for what the game reports before it (the focus it moved, the state it
# reached), never for a set time.
set -u
binary=$1 folder=$2 log=$3
source "$(dirname "${BASH_SOURCE[0]}")/game_session.sh"
start_game "$log" "$binary" --verbose --no-sound --seconds "$game_backstop_seconds" --data-dir "$folder"
wait_for "Game state MainMenu" || stop_game 1
window=$(timeout $((deadline - SECONDS)) xdotool search --sync --onlyvisible --name "^Dashvale$" | head -n 1)
[[ -n $window ]] || { echo "no visible Dashvale window"; stop_game 1; }
xdotool windowfocus --sync "$window"
xdotool key Return
wait_for "Focus on Play" || stop_game 1
xdotool key Return
wait_for "Game state Gameplay" || stop_game 1
xdotool keydown Up
wait_for "Game state LevelComplete" || stop_game 1
xdotool keyup Up
# The results screen pays out before its way on shows; taking it on by keys is proven in the scene tests
# (KeysAndPadPlayTest), and this window run ends at the results.
stop_game 0

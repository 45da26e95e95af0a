#!/usr/bin/env bash
# keyboard_race_session.sh DASHVALE FOLDER LOG, on a display already running: the keys-only race of
# keyboard_race.sh, from the main menu through a race and the results to the next main menu. Each key waits for
# what the game reports before it (the focus it moved, the state it reached), never for a set time.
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
# The results pay out before their way on shows; the focus follows to it by itself.
wait_for "Focus on Continue" || stop_game 1
xdotool key Return
until (( $(grep -c "Game state MainMenu" "$log") >= 2 )); do
    kill -0 "$game" 2>/dev/null || { echo "the game ended before the next menu"; exit 1; }
    (( SECONDS < deadline )) || { echo "no next menu when the time ran out"; stop_game 1; }
    sleep 0.1
done
stop_game 0

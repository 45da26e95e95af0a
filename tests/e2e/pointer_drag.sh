#!/usr/bin/env bash
# pointer_drag.sh DASHVALE FOLDER LOG, on a display already running: starts the render demo, presses in its
# window with xdotool, drags and lets go once the game has seen the press, and closes it once it has seen the
# release.
set -u
binary=$1 folder=$2 log=$3
source "$(dirname "${BASH_SOURCE[0]}")/game_session.sh"
start_game "$log" "$binary" --demo render --seconds "$game_backstop_seconds" --data-dir "$folder"
wait_for "Render demo ready" || stop_game 1
window=$(timeout $((deadline - SECONDS)) xdotool search --sync --onlyvisible --name "^Dashvale$" | head -n 1)
[[ -n $window ]] || { echo "no visible Dashvale window"; stop_game 1; }
xdotool mousemove --window "$window" 100 300 mousedown 1
wait_for "Demo pointer down" || stop_game 1
xdotool mousemove --window "$window" 250 300
xdotool mousemove --window "$window" 400 300
xdotool mouseup 1
wait_for "Demo pointer up" || stop_game 1
stop_game 0

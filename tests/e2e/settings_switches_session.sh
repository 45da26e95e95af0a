#!/usr/bin/env bash
# settings_switches_session.sh DASHVALE FOLDER LOG, on a display already running: the clicks of
# settings_switches.sh. Each click waits for what the game reports or writes before it, never for a set time.
set -u
binary=$1 folder=$2 log=$3
source "$(dirname "${BASH_SOURCE[0]}")/game_session.sh"
settings="$folder/Settings.json"

# wait_for_more TEXT COUNT: returns once the game has logged TEXT more than COUNT times.
wait_for_more() {
    until (( $(grep -cF -- "$1" "$log") > $2 )); do
        kill -0 "$game" 2>/dev/null || { echo "the game ended before it logged \"$1\" again"; return 1; }
        (( SECONDS < deadline )) || { echo "no more \"$1\" when the time ran out"; return 1; }
        sleep 0.1
    done
}

# in_reach: shows the keyboard focus and returns once the game has put it on a button, so the screen's
# buttons take presses now (the screen is up and no fade or blocker covers it).
in_reach() {
    local focused
    focused=$(grep -c "Focus on " "$log")
    xdotool key Down
    wait_for_more "Focus on " "$focused"
}

# wait_for_settings KEY VALUE: returns once the settings file holds "KEY": VALUE.
wait_for_settings() {
    until grep -qF -- "\"$1\": $2" "$settings" 2>/dev/null; do
        kill -0 "$game" 2>/dev/null || { echo "the game ended before $1 was $2"; return 1; }
        (( SECONDS < deadline )) || { echo "$1 was not $2 when the time ran out: $(cat "$settings")"; return 1; }
        sleep 0.1
    done
}

# The 540x960 window shows the portrait layout at half its units: the points below are the buttons' middles.
start_game "$log" "$binary" --verbose --no-sound --window 540x960 --seconds "$game_backstop_seconds" \
    --data-dir "$folder"
wait_for "Game state MainMenu" || stop_game 1
window=$(timeout $((deadline - SECONDS)) xdotool search --sync --onlyvisible --name "^Dashvale$" | head -n 1)
[[ -n $window ]] || { echo "no visible Dashvale window"; stop_game 1; }
# A first launch writes the settings as they start: sound on, vibration off.
wait_for_settings audioEnabled true || stop_game 1
wait_for_settings vibrationsEnabled false || stop_game 1
xdotool windowfocus --sync "$window"
in_reach || stop_game 1
swishes=$(grep -c "Sound fastSwish" "$log")
xdotool mousemove --window "$window" 485 122 click 1  # the settings button
wait_for_more "Sound fastSwish" "$swishes" || stop_game 1  # the options screen swings in
in_reach || stop_game 1
xdotool mousemove --window "$window" 175 350 click 1  # sound
wait_for_settings audioEnabled false || stop_game 1
wait_for_settings vibrationsEnabled false || stop_game 1
xdotool mousemove --window "$window" 365 350 click 1  # vibration
wait_for_settings vibrationsEnabled true || stop_game 1
wait_for_settings audioEnabled false || stop_game 1
xdotool mousemove --window "$window" 175 350 click 1  # sound again
wait_for_settings audioEnabled true || stop_game 1
stop_game 0

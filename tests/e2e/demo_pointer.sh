#!/usr/bin/env bash
# demo_pointer.sh DASHVALE FOLDER [touch]: presses, drags and releases the mouse in the render demo's window
# with xdotool under Xvfb; the game must see the press and the release at the same pixels (counted from the
# bottom left). With "touch", SDL reports the mouse as a finger too, and the finger path (the one phones
# take) carries the pointer.
set -u
binary=$1 folder=$2 mode=${3:-mouse}
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 77; }
rm -rf "$folder"
mkdir -p "$folder"
[[ $mode == touch ]] && export SDL_MOUSE_TOUCH_EVENTS=1
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
source "$(dirname "${BASH_SOURCE[0]}")/free_display.sh"
display=$(free_display 500)
log="$folder/run.log"
xvfb-run -n "$display" -s "-screen 0 1280x1024x24" "$(dirname "${BASH_SOURCE[0]}")/pointer_drag.sh" \
    "$binary" "$folder" "$log"
code=$?
cat "$log"
[[ $code -eq 0 ]] || { echo "exit code $code"; exit 1; }
# Window y 300 in a 960-pixel-high window is 660 from the bottom.
grep -q "Demo pointer down at 100,660" "$log" || { echo "the press was not seen at (100, 660)"; exit 1; }
grep -q "Demo pointer up at 400,660" "$log" || { echo "the release was not seen at (400, 660)"; exit 1; }
[[ $(grep -c "Demo pointer down" "$log") -eq 1 ]] || { echo "one press was counted more than once"; exit 1; }
exit 0

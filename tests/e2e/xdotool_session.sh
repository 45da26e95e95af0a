# Sourced by the window runs that drive the game with xdotool: checks the tools, runs SESSION (a script given
# BINARY FOLDER LOG) inside a fresh Xvfb display and prints the tail of the game's log.
# run_xdotool_session SESSION BINARY FOLDER LINES
run_xdotool_session() {
    local session=$1 binary=$2 folder=$3 lines=$4
    command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; return 77; }
    command -v xdotool >/dev/null || { echo "xdotool is not installed"; return 77; }
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
    source "$(dirname "${BASH_SOURCE[0]}")/free_display.sh"
    local display log="$folder/run.log" code
    display=$(free_display 500)
    xvfb-run -n "$display" -s "-screen 0 1280x1024x24" "$session" "$binary" "$folder" "$log"
    code=$?
    grep -v '^\[debug\]' "$log" | tail -n "$lines"
    [[ $code -eq 0 ]] || { echo "exit code $code"; return 1; }
    return 0
}

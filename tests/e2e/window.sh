#!/usr/bin/env bash
# A windowed run under a virtual display opens a GL context, runs its frames and closes cleanly.
set -u
binary=$1 folder=$2
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 77; }
rm -rf "$folder"
# A display number of our own: parallel xvfb-run calls can race for the same one.
source "$(dirname "${BASH_SOURCE[0]}")/free_display.sh"
display=$(free_display 90)
# The system's GL and D-Bus libraries keep allocations to the end of the process; leaks in our own code are
# checked by every other test.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
output=$(xvfb-run -n "$display" -s "-screen 0 1280x1024x24" "$binary" --frames 30 --data-dir "$folder" 2>&1)
code=$?
echo "$output"
[[ $code -eq 0 ]] || { echo "exit code $code"; exit 1; }
grep -q "OpenGL" <<<"$output" || { echo "no GL context was reported"; exit 1; }
grep -q "Ran 30 frames" <<<"$output"

#!/usr/bin/env bash
# under_xvfb.sh COMMAND...: runs COMMAND on a virtual display of its own; exit 77 (skipped) without Xvfb.
set -u
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 77; }
# A display number of our own: parallel xvfb-run calls can race for the same one.
source "$(dirname "${BASH_SOURCE[0]}")/free_display.sh"
display=$(free_display 500)
# The system's GL and D-Bus libraries keep allocations to the end of the process; leaks in our own code are
# checked by every other test.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
exec xvfb-run -n "$display" -s "-screen 0 1280x1024x24" "$@"

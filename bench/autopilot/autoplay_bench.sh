#!/usr/bin/env bash
# Whole races played by the autopilot with the real binary (release build):
#  1. headless, as fast as it goes: how many times real time a race runs, and the peak memory;
#  2. in a 1080x1920 window under Xvfb at the game's own pacing: where each frame's CPU time goes.
# Usage: bench/autopilot/autoplay_bench.sh [build/release/src/dashvale] [races]
set -eu
binary=${1:-build/release/src/dashvale}
races=${2:-3}
work=$(mktemp -d /tmp/dashvale-autoplay-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

echo "== headless, $races races"
/usr/bin/time -f "peak memory %M KB, %e s wall, %U s user" \
    "$binary" --headless --autoplay --races "$races" --frame-stats --no-sound --data-dir "$work/headless" 2>&1 |
    grep -E "Autopilot: race|races done|Frame cost, whole|peak memory [0-9]+ KB"

echo "== windowed 1080x1920 under Xvfb, 1 race"
here=$(cd "$(dirname "$0")/../.." && pwd)
source "$here/tests/e2e/free_display.sh"
display=$(free_display 600)
xvfb-run -n "$display" -s "-screen 0 1080x1920x24" \
    "$binary" --window 1080x1920 --autoplay --races 1 --frame-stats --no-sound --data-dir "$work/window" 2>&1 |
    grep -E "Autopilot: race|Frame cost, whole"

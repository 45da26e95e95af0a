#!/usr/bin/env bash
# run_until_logged.sh TEXT LOG DASHVALE ARGS..., on a display already running: runs the game, with its output in
# LOG, until it logs TEXT, then closes it. Exits 0 when the text came and the game closed cleanly.
set -u
text=$1 log=$2
shift 2
source "$(dirname "${BASH_SOURCE[0]}")/game_session.sh"
start_game "$log" "$@" --seconds "$game_backstop_seconds"
wait_for "$text" || stop_game 1
stop_game 0

# game_session.sh, sourced, on a display already running: start_game LOG COMMAND... starts the game in the
# background with its output in LOG; wait_for TEXT waits until the game has logged TEXT; stop_game CODE closes
# the game and exits. The steps of a windowed test wait for what the game reports, never for a set time: on a
# busy machine one frame may take seconds, and starting up minutes.

# One budget for the whole run, inside the test's default timeout: only a hang, never a slow machine, spends it.
session_seconds=480
# The game's own clock (--seconds) is only a backstop for a script gone wrong, longer than the budget.
game_backstop_seconds=600

start_game() {
    game_log=$1
    shift
    deadline=$((SECONDS + session_seconds))
    "$@" >"$game_log" 2>&1 &
    game=$!
}

# wait_for TEXT: returns once the game's log holds TEXT; fails when the game ends without it or the budget is
# spent.
wait_for() {
    until grep -qF -- "$1" "$game_log"; do
        if ! kill -0 "$game" 2>/dev/null; then
            grep -qF -- "$1" "$game_log" && return 0
            echo "the game ended before it logged \"$1\""
            return 1
        fi
        (( SECONDS < deadline )) || { echo "the game had not logged \"$1\" when the time ran out"; return 1; }
        sleep 0.1
    done
}

# stop_game CODE: closes the game as the window's close button would (SDL turns the signal into a quit), kills
# it if it is still there when the budget is spent, and exits with CODE, or with 1 when the game failed.
stop_game() {
    kill -TERM "$game" 2>/dev/null
    while kill -0 "$game" 2>/dev/null && (( SECONDS < deadline )); do sleep 0.1; done
    kill -KILL "$game" 2>/dev/null && echo "the game did not close"
    wait "$game"
    local code=$?
    (( $1 == 0 && code != 0 )) && { echo "the game exited with $code"; exit 1; }
    exit "$1"
}

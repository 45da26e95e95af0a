#!/usr/bin/env bash
# kill_test.sh BINARY FOLDER [KILLS] [SEED]: the game plays on by itself (--autoplay) in FOLDER and is killed
# with SIGKILL KILLS times (default 15) at random moments: some while it starts up, some mid-race, some just as
# a race ends and the save is written. After every kill each save file must still load (a JSON object; the game
# save with its version), progress must never go back (the level, the items owned, and the coins together with
# what the upgrades owned cost, so a purchase counts as kept value and one saved half way would show; that value
# may go down only when the save owns more items than before: the autopilot buys in the shop), and
# the next start on the folder must not report an invalid save or set one aside. A run in which the autopilot
# gives up on a race (it ends by itself, code 1) is counted and reported, not failed: races that never end are
# the soak's to judge, and the saves are checked after it all the same.
#
# By hand, for a long run: tests/reliability/kill_test.sh build/test/src/dashvale /tmp/dashvale-kill 1000
set -u
binary=$1 folder=$2 kills=${3:-15} seed=${4:-$RANDOM}
RANDOM=$seed
rm -rf "$folder"
mkdir -p "$folder"
logs=$folder.logs
rm -rf "$logs"
mkdir -p "$logs"
export ALSOFT_DRIVERS=null
echo "kill test: $kills kills in $folder (seed $seed; pass it as the 4th argument to repeat the moments)"

fail() {
    printf 'FAIL after kill %s: %s\n' "$kill" "$1"
    [[ -f "${2:-}" ]] && { echo "--- log of that run (last lines):"; tail -30 "$2"; }
    exit 1
}

# Seconds with a fraction, 0 .. $1 (RANDOM is 0..32767).
random_seconds() { awk -v r="$RANDOM" -v top="$1" 'BEGIN { printf "%.2f", r / 32767 * top }'; }

# Waits until LOG shows PATTERN, the game ends, or SECONDS pass; true when the pattern showed.
wait_for_line() {
    local log=$1 pattern=$2 seconds=$3 pid=$4 waited=0
    while (( waited < seconds * 10 )); do
        grep -q -- "$pattern" "$log" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
        waited=$((waited + 1))
    done
    return 1
}

# The save files as they are now: every file must load; prints "level value owned" of the game save, the value
# being the coins and the price of every upgrade level bought (level l costs 200 x l; every upgrade starts at 1).
check_saves() {
    python3 - "$folder" <<'PY'
import json, pathlib, sys
folder = pathlib.Path(sys.argv[1])
for name in ("SaveData.json", "Settings.json", "consent.json"):
    path = folder / name
    if not path.exists():
        continue
    try:
        record = json.loads(path.read_bytes())
    except ValueError as error:
        sys.exit(f"{name} does not parse: {error}")
    if not isinstance(record, dict):
        sys.exit(f"{name} is not a JSON object")
    if name == "SaveData.json" and "saveVersion" not in record:
        sys.exit("SaveData.json has no saveVersion")
aside = sorted(p.name for p in folder.glob("*.invalid"))
if aside:
    sys.exit(f"a save was set aside as invalid: {aside}")
save = folder / "SaveData.json"
if not save.exists():
    print("-1 -1 -1")
    sys.exit(0)
record = json.loads(save.read_bytes())
coins = next((e["amount"] for e in record.get("currency", []) if e.get("currencyType") == 0), 0)
upgrades = sum(200 * (level - 1) * level // 2 for level in
               (record.get(key, 1) for key in ("speedUpgradeLevel", "flipRewardUpgradeLevel", "startBoostUpgradeLevel")))
owned = len(record.get("unlockedVehicles", [])) + len(record.get("unlockedCharSkins", []))
print(record["levelPack"]["overallLevel"], coins + upgrades, owned)
PY
}

# A run's log must hold no fault: no sanitizer report, no invalid save.
check_log() {
    local log=$1
    if grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:' "$log"; then
        fail "a sanitizer reported a fault" "$log"
    fi
    if grep -q 'was invalid!' "$log"; then fail "the game found an invalid save at start-up" "$log"; fi
}

level=-1 coins=-1 owned=-1 finished=0 gave_up=0 stuck_at=
declare -A moments=()
started=$SECONDS
for ((kill = 1; kill <= kills; kill++)); do
    log=$logs/run-$kill.log
    "$binary" --headless --autoplay --seed "$kill" --data-dir "$folder" >"$log" 2>&1 &
    pid=$!
    # Where to strike: a third of the kills at any moment of start-up or racing, a third mid-race, a third
    # within half a second of a race ending (results, rewards and the save being written). On a level the
    # autopilot has given up on no race ends, so no kill waits for one there.
    kinds=3
    [[ "$stuck_at" == "$level" ]] && kinds=2
    case $((RANDOM % kinds)) in
        0) moment=anytime; sleep "$(random_seconds 10)" ;;
        1) moment=racing
           wait_for_line "$log" "Game state Gameplay" 120 "$pid" && sleep "$(random_seconds 3)" ;;
        2) moment=finishing
           wait_for_line "$log" "Game state LevelComplete" 300 "$pid" && sleep "$(random_seconds 0.5)" ;;
    esac
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        wait "$pid" 2>/dev/null
        moments[$moment]=$((${moments[$moment]:-0} + 1))
    else
        wait "$pid"
        code=$?
        if ! grep -q 'Autopilot: giving up' "$log"; then
            fail "the game ended by itself (exit code $code) before it was killed" "$log"
        fi
        gave_up=$((gave_up + 1)) stuck_at=$level
    fi
    finished=$((finished + $(grep -c 'Autopilot: race [0-9]* finished' "$log")))
    check_log "$log"
    state=$(check_saves) || fail "$state (killed $moment)"
    read -r new_level new_coins new_owned <<<"$state"
    if python3 -c "import sys; sys.exit(not ($new_level < $level or $new_owned < $owned or
                                           ($new_coins < $coins and $new_owned == $owned)))"; then
        fail "progress went back (killed $moment): level $level -> $new_level, coins and upgrades $coins -> $new_coins," \
             "items owned $owned -> $new_owned"
    fi
    level=$new_level coins=$new_coins owned=$new_owned
done

# The last kill's folder: one more start must read the save as it is.
kill=$kills
log=$logs/final.log
"$binary" --headless --seconds 5 --data-dir "$folder" >"$log" 2>&1 || fail "the final start failed" "$log"
check_log "$log"
grep -q 'Game state MainMenu' "$log" || fail "the final start did not reach the main menu" "$log"
check_saves >/dev/null || fail "the save files do not load after the final start"
rm -rf "$logs"
if (( gave_up )); then
    echo "NOTE: $gave_up runs ended by themselves: the autopilot gave up a race it could not finish" \
         "(last at overallLevel $stuck_at); the kills after that found no race end to strike"
fi
echo "PASS: $kills runs (killed: ${moments[anytime]:-0} at any moment, ${moments[racing]:-0} mid-race," \
     "${moments[finishing]:-0} as a race ended), $finished races finished in between;" \
     "level $level, coins and upgrades worth $coins; $((SECONDS - started)) s"

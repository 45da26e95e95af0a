#!/usr/bin/env bash
# The autopilot plays N races from a fresh save. Every race it reports finishing must show in the analytics
# file as a started level followed by its result (won in first place, lost otherwise), the levels must step
# exactly on the wins that advance them, and the save left behind must be at the level the last race led to.
set -eu
binary=$1 folder=$2 races=$3
rm -rf "$folder"
log=$("$binary" --headless --autoplay --races "$races" --data-dir "$folder" 2>&1) || {
    printf 'the run failed\n%s\n' "$log" | tail -40
    exit 1
}
fail() { printf '%s\nlog (last lines):\n%s\n' "$1" "$(printf '%s\n' "$log" | tail -40)"; exit 1; }
[[ "$log" == *"Autopilot: $races races done"* ]] || fail "the autopilot did not finish $races races"
[[ "$log" != *"AddressSanitizer"* && "$log" != *"runtime error"* ]] || fail "the sanitizers reported a fault"
places=$(printf '%s\n' "$log" | sed -n 's/.*Autopilot: race [0-9]* finished in place \([0-9]*\).*/\1/p' | tr '\n' ' ')
python3 - "$folder" "$races" "$places" <<'PY' || fail "the save and the analytics do not match the races"
import json, sys
folder, races, places = sys.argv[1], int(sys.argv[2]), [int(p) for p in sys.argv[3].split()]
assert len(places) == races, f"{len(places)} places reported for {races} races: {places}"
events = [json.loads(line) for line in open(f"{folder}/analytics.jsonl") if line.strip()]
starts = [e for e in events if e["event"] in ("level_started", "stage_started")]
results = [e for e in events if e["event"] in ("level_completed", "level_failed", "stage_completed", "stage_failed")]
assert len(starts) >= races, f"{len(starts)} races started, {races} finished"
assert len(results) == races, f"{len(results)} results for {races} races: {results}"
for k, (start, result, place) in enumerate(zip(starts, results, places), 1):
    bonus = start["event"] == "stage_started"
    assert result["event"].startswith("stage" if bonus else "level"), (k, start, result)
    assert result["level"] == start["level"], (k, start, result)
    won = result["event"].endswith("completed")
    assert won == (place == 1), f"race {k}: place {place} but {result['event']}"
save = json.load(open(f"{folder}/SaveData.json"))
# The level shown for the next race: one more after a won bonus race or a won stage that does not lead to
# the bonus race, the same after a loss or a win that leads to the bonus race.
for k in range(races):
    start, won = starts[k], results[k]["event"].endswith("completed")
    next_bonus = starts[k + 1]["event"] == "stage_started" if k + 1 < races else save["transitionLevelActive"]
    this_bonus = start["event"] == "stage_started"
    stepped = won and (this_bonus or not next_bonus)
    expected = start["level"] + (1 if stepped else 0)
    actual = starts[k + 1]["level"] if k + 1 < races else save["levelPack"]["overallLevel"] + 1
    assert actual == expected, f"after race {k + 1} (place {places[k]}) the level is {actual}, expected {expected}"
print(f"{races} races, places {places}, level now {save['levelPack']['overallLevel'] + 1}")
PY

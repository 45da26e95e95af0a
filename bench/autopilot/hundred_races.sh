#!/usr/bin/env bash
# The autopilot's long run: N races in a row (100 unless told) from a fresh save, headless with the release
# build, once for each seed, the seeds side by side. A run that gives up or stops early fails the script.
# For each seed it prints the run's last words, the races won and how often the autopilot crashed on the way.
# Usage: bench/autopilot/hundred_races.sh [build/release/src/dashvale] [races] [seed ...]
#   a seed of "default" runs without --seed; the seeds are "default 7 3 42" unless told
set -u
binary=${1:-build/release/src/dashvale}
races=${2:-100}
shift $(($# < 2 ? $# : 2))
seeds=("$@")
[[ ${#seeds[@]} -gt 0 ]] || seeds=(default 7 3 42)
work=$(mktemp -d /tmp/dashvale-hundred-races.XXXXXX)
trap 'rm -rf "$work"' EXIT

for seed in "${seeds[@]}"; do
    args=(--headless --autoplay --races "$races" --no-sound --verbose --data-dir "$work/$seed")
    [[ $seed == default ]] || args+=(--seed "$seed")
    ( "$binary" "${args[@]}" >"$work/$seed.log" 2>&1; echo $? >"$work/$seed.rc" ) &
done
wait

failed=0
for seed in "${seeds[@]}"; do
    log=$work/$seed.log
    rc=$(cat "$work/$seed.rc")
    finished=$(grep -c 'Autopilot: race [0-9]* finished' "$log")
    crashes=$(grep -c 'Autopilot: crashed at' "$log")
    last=$(grep -E 'Autopilot: [0-9]+ races done|Autopilot: giving up' "$log" | tail -1 | sed 's/^\[[a-z]*\] //')
    echo "seed $seed: exit $rc, $finished races finished, $crashes crashes; ${last:-no last word}"
    if [[ $rc != 0 || $finished != "$races" ]]; then
        failed=1
        grep -v 'Autopilot: piece ' "$log" | tail -8 | sed 's/^/    /'
    fi
done
exit $failed

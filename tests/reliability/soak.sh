#!/usr/bin/env bash
# soak.sh BINARY FOLDER RACES [SEED]: RACES autopilot races in one headless process, on a tuning record
# perturbed at random within sane ranges (speeds +-20 %, track lengths, spawn gaps and counts), sampling the
# process's resident memory through every race and the heap the game holds at the end of each race. Fails when
# a race does not end (the autopilot gives up, or no race ends for 5 minutes), on any sanitizer report, or when
# the heap grows by more than 1 MB per 100 races after the warm-up (a line fitted over the samples after the
# first tenth of the races; the growth must exceed the limit by more than twice the fit's standard error, so
# that a short run's jitter is not taken for a leak).
#
# The heap is what judges, not the resident set: under the sanitizers the resident set also carries the
# allocator's quarantine, its per-size free lists (which it never gives back) and the store of allocation stack
# traces, which keeps growing as new call paths turn up; those are the sanitizer's memory, not the game's. The
# resident set's growth is still printed.
#
# The first races are a warm-up, not growth: environments, palettes and pooled effects are made once each as they
# first turn up, and the registries keep the room of the largest level so far. By default the fit skips the first
# tenth of the races (at least two); SOAK_WARM_UP_RACES sets the count for a short run that must fit only the flat
# part (about 20 races pass before every environment and bonus level has been seen).
#
# The seed picks the tuning and the game's random numbers, so a run repeats exactly; without one it is random.
# By hand, for a long run (about two hours under the sanitizer build):
#   tests/reliability/soak.sh build/test/src/dashvale /tmp/dashvale-soak 1000
set -u
binary=$1 folder=$2 races=$3 seed=${4:-$RANDOM}
limit_mb_per_100=${SOAK_LIMIT_MB_PER_100_RACES:-1}
warm_up_races=${SOAK_WARM_UP_RACES:-}
stall_seconds=300
rm -rf "$folder"
mkdir -p "$folder"
tuning=$folder.tuning.json samples=$folder.samples log=$folder.log
: >"$samples"

# The perturbed tuning, printed so a failing run can be repeated with the same seed.
python3 - "$seed" >"$tuning" <<'PY'
import json, random, sys
rng = random.Random(int(sys.argv[1]))
def around(value):  # +-20 %
    return round(value * rng.uniform(0.8, 1.2), 3)
tuning = {key: around(value) for key, value in {
    "pawnSpeedBase": 100.0, "pawnSpeedDownhillMax": 30.0, "pawnSpeedTempBoost": 10.0, "playerAccelerationSpeed": 1.0,
    "opponentAccelerationSpeed": 0.9, "landingBoost": 3.0, "playerSpeedStartBoostMax": 10.0, "magnetRange": 15.0,
    "magnetDuration": 8.0, "comboModeTime": 3.0, "opponentRespawnTime": 2.5, "playerRespawnTime": 0.5}.items()}
minimum = rng.randint(12, 24)
tuning.update({
    "trackMinLength": minimum, "trackMaxLength": rng.randint(minimum, 30), "trackBonusLength": rng.randint(12, 24),
    "trackIntroLength": rng.randint(1, 3), "trackOutroLength": rng.randint(1, 2),
    "trackLengthIncreasePeriod": rng.randint(2, 6), "trackLengthIncreaseBy": rng.randint(0, 2),
    "opponentSpawnGap": rng.randint(1, 3), "powerUpSpawnGap": rng.randint(2, 6), "swordCount": rng.randint(4, 10),
    "keyCollectCapOnTrack": rng.randint(1, 3), "powerUpCollectCap": rng.randint(2, 4), "maxCombo": rng.randint(50, 150),
    "environmentStageCount": rng.randint(2, 4)})
print(json.dumps(tuning, indent=1))
PY
echo "soak: $races races in $folder, tuning seed $seed: $(tr -d '\n' <"$tuning")"

# A small quarantine: the sanitizer's freed-memory quarantine would otherwise fill for hundreds of megabytes and
# look like growth.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16 ALSOFT_DRIVERS=null
started=$SECONDS
"$binary" --headless --autoplay --races "$races" --seed "$seed" --verbose --data-dir "$folder" --config "$tuning" \
    >"$log" 2>&1 &
pid=$!
# Each race's sample is the peak of the resident memory from the end of the race before to the end of this one
# (the results, the scene reload, the race): peaks jitter less than a reading at one moment.
finished=0 last_change=$SECONDS peak=0
while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [[ -n "$rss" ]] && (( rss > peak )) && peak=$rss
    count=$(grep -c 'Autopilot: race [0-9]* finished' "$log")
    if (( count > finished )); then
        echo "$count $peak" >>"$samples"
        finished=$count last_change=$SECONDS peak=0
    elif (( SECONDS - last_change > stall_seconds )); then
        kill -KILL "$pid"
        wait "$pid" 2>/dev/null
        echo "FAIL: no race ended for $stall_seconds s (after $finished races; tuning seed $seed, log $log)"
        tail -20 "$log"
        exit 1
    fi
    sleep 0.2
done
wait "$pid"
code=$?
elapsed=$((SECONDS - started))
if grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:' "$log"; then
    echo "FAIL: a sanitizer reported a fault (tuning seed $seed, log $log)"
    grep -m1 -A20 -E 'AddressSanitizer|LeakSanitizer|runtime error:' "$log"
    exit 1
fi
if (( code != 0 )) || ! grep -q "Autopilot: $races races done" "$log"; then
    echo "FAIL: the game exited with code $code after $finished of $races races (tuning seed $seed, log $log)"
    grep -E 'Autopilot|error' "$log" | tail -10
    exit 1
fi

python3 - "$samples" "$log" "$races" "$elapsed" "$limit_mb_per_100" "$warm_up_races" <<'PY'
import math, re, sys
resident = [(race, kb / 1024.0) for race, kb in (map(int, line.split()) for line in open(sys.argv[1]) if line.strip())]
heap = [(int(race), float(mb)) for race, mb in
        re.findall(r"Autopilot: race (\d+) finished .* heap ([0-9.]+) MB", open(sys.argv[2], errors="replace").read())]
races, elapsed, limit = int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])
warm_up = int(sys.argv[6]) if sys.argv[6] else max(2, math.ceil(races / 10))
print(f"{races} races in {elapsed} s ({elapsed / races:.1f} s per race, "
      f"{100 * elapsed / races / 60:.0f} min per 100 races)")

def fit(name, samples):
    """Prints the growth of the samples after the warm-up; returns (slope, error) per race, or None."""
    fitted = [(race, mb) for race, mb in samples if race > warm_up]
    if len(fitted) < 3:
        print(f"{name}: too few samples after the warm-up of {warm_up} races to fit a line ({len(fitted)})")
        return None
    n = len(fitted)
    mean_x = sum(x for x, _ in fitted) / n
    mean_y = sum(y for _, y in fitted) / n
    sxx = sum((x - mean_x) ** 2 for x, _ in fitted)
    slope = sum((x - mean_x) * (y - mean_y) for x, y in fitted) / sxx
    residual = sum((y - mean_y - slope * (x - mean_x)) ** 2 for x, y in fitted)
    error = math.sqrt(residual / (n - 2) / sxx) if n > 2 else 0.0
    print(f"{name}: {samples[0][1]:.1f} MB in race {samples[0][0]}, {fitted[0][1]:.1f} MB in race {fitted[0][0]} "
          f"(after the warm-up), {fitted[-1][1]:.1f} MB in race {fitted[-1][0]}; growth after the warm-up "
          f"{100 * slope:.2f} +- {100 * error:.2f} MB per 100 races ({n} samples)")
    # The growth in each stretch of 100 races, so that a leak that starts late shows.
    for start in range(warm_up, races, 100):
        stretch = [mb for race, mb in fitted if start < race <= start + 100]
        if len(stretch) >= 10:
            head, tail = stretch[:5], stretch[-5:]
            print(f"  races {start + 1}-{min(start + 100, races)}: "
                  f"{sum(tail) / 5 - sum(head) / 5:+.2f} MB from the first five to the last five")
    return slope, error

fit("peak resident memory", resident)
judged = fit("heap at the end of each race", heap)
if judged is None:
    print("nothing judged")
    sys.exit(0)
slope, error = judged
print(f"limit {limit:g} MB per 100 races of heap growth")
if 100 * (slope - 2 * error) > limit:
    print("FAIL: the heap grows from race to race")
    sys.exit(1)
print("PASS")
PY
status=$?
(( status == 0 )) && rm -f "$samples" "$log" "$tuning"
exit $status

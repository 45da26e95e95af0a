# shellcheck shell=bash
# measure.sh, sourced by bench/run: each measure_* function runs the game or a benchmark and files what it
# read as samples (work/samples/KEY, one value a line, the median is taken) or, when it cannot, the reason
# (work/reasons/KEY). Needs from bench/run: root, game, build, work, runs, one_core, two_cores,
# window_seconds and game_failed.

sample() { [[ -n ${2:-} ]] && echo "$2" >>"$work/samples/$1"; }
missing() { echo "$2" >>"$work/reasons/$1"; }
# missing_all REASON KEY...
missing_all() {
    local reason=$1 key
    shift
    for key in "$@"; do missing "$key" "$reason"; done
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] + 0 : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# number_after FILE PATTERN WORDS: the number that follows WORDS on the last line of FILE matching PATTERN.
number_after() {
    awk -v pattern="$2" -v words="$3 " '
        $0 ~ pattern { line = $0 }
        END {
            at = index(line, words)
            if (!at) exit
            rest = substr(line, at + length(words))
            if (match(rest, /^-?[0-9.]+/)) print substr(rest, 1, RLENGTH)
        }' "$1"
}

# run_game LOG SECONDS COMMAND...: runs it with its output in LOG; a crash, a non-zero exit or a hang marks
# the game as failed and shows the end of the log. Returns the command's status.
run_game() {
    local log=$1 limit=$2 status
    shift 2
    timeout --kill-after=10 "$limit" "$@" >"$log" 2>&1
    status=$?
    if ((status != 0)); then
        game_failed=1
        local why="exit $status"
        ((status == 124 || status == 137)) && why="still running after $limit s"
        echo "bench/run: the game failed ($why): $*" >&2
        grep -v 'Autopilot: piece ' "$log" | tail -6 | sed 's/^/    /' >&2
    fi
    return $status
}

# benchmark_field JSON NAME FIELD: FIELD of the benchmark NAME (its median when repeated) in Google
# Benchmark's JSON output.
benchmark_field() {
    awk -v want="$2" -v field="\"$3\":" '
        $1 == "\"name\":" { name = $2; gsub(/[",]/, "", name) }
        $1 == field && (name == want "_median" || name == want) { value = $2; gsub(/,/, "", value); found[name] = value }
        END { if ((want "_median") in found) print found[want "_median"]; else if (want in found) print found[want] }' "$1"
}

# run_benchmark EXECUTABLE FILTER JSON: the benchmarks FILTER picks, repeated, on the one core.
run_benchmark() {
    [[ -x $1 ]] || return 1
    timeout 300 taskset -c "$one_core" "$1" --benchmark_filter="$2" --benchmark_repetitions="$runs" \
        --benchmark_report_aggregates_only=true --benchmark_format=json >"$3" 2>"$3.log"
}

measure_benchmarks() {
    local json=$work/vehicles.json seconds
    if run_benchmark "$build/bench/vehicles/dashvale_vehicles_bench" \
        'BM_PawnStepInRace|BM_GeneratedLevelStepPerPawn$' "$json"; then
        seconds=$(benchmark_field "$json" BM_PawnStepInRace/manual_time per_pawn_step)
        sample pawn_step_us "$(awk -v s="${seconds:-x}" 'BEGIN { if (s + 0 > 0) print s * 1e6 }')"
        seconds=$(benchmark_field "$json" BM_GeneratedLevelStepPerPawn per_pawn_step)
        sample field_frame_us "$(awk -v s="${seconds:-x}" 'BEGIN { if (s + 0 > 0) print s * 1e6 }')"
    fi
    missing_all "the vehicles benchmark did not run (built with DASHVALE_BENCH?)" pawn_step_us field_frame_us

    json=$work/level_build.json
    if run_benchmark "$build/bench/world/dashvale_level_build_bench" \
        'BM_GenerateLevel/level:12/bonus:0/drawn:1|BM_FramesBetweenRaces/level:12/drawn:1' "$json"; then
        sample level_build_ms "$(benchmark_field "$json" 'BM_GenerateLevel/level:12/bonus:0/drawn:1/manual_time' real_time)"
        sample between_races_drawn_ms "$(benchmark_field "$json" 'BM_FramesBetweenRaces/level:12/drawn:1/manual_time' real_time)"
    fi
    missing_all "the level build benchmark did not run (built with DASHVALE_BENCH?)" level_build_ms between_races_drawn_ms
}

# Seven races from a new save: three tutorials, a bonus level with no opponents, then three ordinary races with
# the whole field; only those count as ordinary races (the autopilot's line names each race's level and field).
measure_headless() {
    local i log began ended
    for ((i = 1; i <= runs; i++)); do
        log=$work/headless.$i.log
        began=$EPOCHREALTIME
        run_game "$log" 120 taskset -c "$one_core" "$game" --headless --autoplay --races 7 --frame-stats \
            --no-sound --data-dir "$work/headless.$i" --seed 2 || continue
        ended=$EPOCHREALTIME
        awk '/Autopilot: race [0-9]+ finished/ && match($0, /with [0-9]+ racers/) &&
                 substr($0, RSTART + 5, RLENGTH - 12) + 0 >= 15 && match($0, /[0-9.]+ times real time/) {
                 print substr($0, RSTART, RLENGTH - 16) }' "$log" >>"$work/samples/headless_race_x"
        sample headless_process_x "$(awk -v wall="$(awk -v a="$began" -v b="$ended" 'BEGIN { print b - a }')" '
            /Autopilot: race [0-9]+ finished/ && match($0, /after [0-9.]+ s of game time/) { game += substr($0, RSTART + 6) }
            END { if (wall > 0 && game > 0) print game / wall }' "$log")"
        sample between_races_ms "$(number_after "$log" 'Frame time between races' longest)"
        sample menu_headless_wall "$(number_after "$log" 'Start-up:' 'main menu')"
        sample menu_headless_work "$(number_after "$log" 'Start-up:' work)"
        sample peak_headless_mb "$(number_after "$log" 'Frame cost, whole run' 'peak memory')"
    done
    missing_all "the headless runs failed or did not log it" headless_race_x headless_process_x between_races_ms \
        menu_headless_wall menu_headless_work peak_headless_mb
}

measure_soak() {
    local out=$work/soak.out growth
    if ! command -v python3 >/dev/null; then
        missing_all "the soak needs python3 (scripts/setup installs it)" heap_per_100_races_mb \
            heap_per_100_races_error_mb
        return
    fi
    # The soak's own pass mark is for the sanitizer build; here only its fitted growth is read. The first 20 races
    # are the warm-up (each environment, palette and bonus level made the first time it turns up); a fit that
    # takes them in reads them as growth.
    SOAK_LIMIT_MB_PER_100_RACES=1000000 SOAK_WARM_UP_RACES=20 timeout 300 taskset -c "$one_core" \
        "$root/tests/reliability/soak.sh" "$game" "$work/soak" 100 7 >"$out" 2>&1
    if grep -qE 'FAIL: (no race ended|the game exited|a sanitizer)' "$out"; then
        game_failed=1
        echo "bench/run: the game failed in the soak:" >&2
        grep -A6 FAIL "$out" | head -8 | sed 's/^/    /' >&2
    fi
    growth=$(sed -n 's/^heap at the end of each race:.*growth after the warm-up \(-\{0,1\}[0-9.]*\) +- \([0-9.]*\) .*/\1 \2/p' "$out")
    sample heap_per_100_races_mb "${growth% *}"
    sample heap_per_100_races_error_mb "${growth#* }"
    missing_all "the soak did not fit a growth: $(grep -m1 -E 'FAIL|too few' "$out" | sed 's/ (tuning seed.*//')" \
        heap_per_100_races_mb heap_per_100_races_error_mb
}

WINDOWED_KEYS=(fps_720_all ft_720_all_median ft_720_all_p95 ft_720_all_p99 ft_720_all_longest fps_720_two
    ft_720_two_median ft_720_two_p95 ft_720_two_p99 fps_1080_all ft_1080_all_median ft_1080_all_p95
    ft_1080_all_p99 fps_1080_two ft_1080_two_median ft_1080_two_p95 ft_1080_two_p99 cpu_whole_ms
    cpu_simulation_ms cpu_update_ms cpu_submission_ms cpu_ui_ms cpu_input_ms cpu_end_ms cpu_driver_ms cpu_swap_ms
    draw_calls draw_calls_3d menu_window_wall menu_window_work peak_720_mb peak_1080_mb fragments_per_pixel)

# window_run NAME WIDTH HEIGHT CORES [VAR=VALUE...]: one autopilot run in a window under its own Xvfb, from the
# save the headless races left, for window_seconds; CORES is "all" or a taskset list (the X server included).
window_run() {
    local name=$1 width=$2 height=$3 cores=$4 display
    shift 4
    local pin=()
    [[ $cores == all ]] || pin=(taskset -c "$cores")
    rm -rf "${work:?}/$name"
    cp -r "$work/save" "$work/$name"
    display=$(free_display 600)
    run_game "$work/$name.log" $((window_seconds + 90)) env "$@" "${pin[@]}" \
        xvfb-run -n "$display" -s "-screen 0 ${width}x${height}x24 -nolisten tcp" \
        "$game" --window "${width}x${height}" --autoplay --races 1 --frame-stats --no-sound \
        --data-dir "$work/$name" --seed 2 --seconds "$window_seconds"
}

measure_windowed() {
    if ! command -v xvfb-run >/dev/null; then
        missing_all "no xvfb-run (scripts/setup installs xvfb)" "${WINDOWED_KEYS[@]}"
        return
    fi
    # shellcheck source=../tests/e2e/free_display.sh
    source "$root/tests/e2e/free_display.sh"
    echo "bench/run: a save past the tutorials and the first bonus level, for the windowed runs" >&2
    if ! run_game "$work/save.log" 120 "$game" --headless --autoplay --races 4 --no-sound --data-dir "$work/save" \
        --seed 2; then
        missing_all "the save for the windowed runs could not be made" "${WINDOWED_KEYS[@]}"
        return
    fi
    local i config width height cores log parts
    for ((i = 1; i <= runs; i++)); do
        for config in 720_all 720_two 1080_all 1080_two; do
            case $config in 720_*) width=1280 height=720 ;; *) width=1080 height=1920 ;; esac
            case $config in *_all) cores=all ;; *) cores=$two_cores ;; esac
            echo "bench/run: window ${width}x${height}, $([[ $cores == all ]] && echo all cores || echo "cores $cores")," \
                "run $i of $runs" >&2
            log=$work/window.$config.$i.log
            window_run "window.$config.$i" "$width" "$height" "$cores" || continue
            read_frame_times "$log" "$config"
            case $config in
                720_all)
                    sample menu_window_wall "$(number_after "$log" 'Start-up:' 'main menu')"
                    sample menu_window_work "$(number_after "$log" 'Start-up:' work)"
                    sample peak_720_mb "$(number_after "$log" 'Frame cost, whole run' 'peak memory')"
                    ;;
                1080_all)
                    sample peak_1080_mb "$(number_after "$log" 'Frame cost, whole run' 'peak memory')"
                    for parts in whole:'whole frame' simulation:simulation update:'game update' \
                        submission:'render submission' ui:UI input:input end:'frame end' \
                        driver:'graphics driver' swap:'buffer swap'; do
                        sample "cpu_${parts%%:*}_ms" "$(number_after "$log" 'Frame cost in race' "${parts#*:}")"
                    done
                    sample draw_calls "$(number_after "$log" 'Frame cost in race' 'draw calls')"
                    sample draw_calls_3d "$(number_after "$log" 'Frame cost in race' '(3D')"
                    ;;
            esac
        done
    done
    measure_fragments
    missing_all "not in the windowed runs' logs (no race within $window_seconds s, or a game without the line)" \
        "${WINDOWED_KEYS[@]}"
}

# read_frame_times LOG CONFIG: the race's frame rate and the median and tail of its frame times.
read_frame_times() {
    local fields
    fields=$(sed -n 's/.*Frame time in race.* frames in [0-9.]* s, \([0-9.]*\) fps (ms): median \([0-9.]*\), p95 \([0-9.]*\), p99 \([0-9.]*\), longest \([0-9.]*\).*/\1 \2 \3 \4 \5/p' "$1" | tail -1)
    [[ -n $fields ]] || return 0
    read -r fps med p95 p99 longest <<<"$fields"
    sample "fps_$2" "$fps"
    sample "ft_$2_median" "$med"
    sample "ft_$2_p95" "$p95"
    sample "ft_$2_p99" "$p99"
    [[ $2 == 720_all ]] && sample ft_720_all_longest "$longest"
    return 0
}

# Shaded fragments per pixel from Mesa's own count of fragment shader runs (GALLIUM_HUD's ps-invocations,
# one value a sampling period: the average per frame), over the race part of one 1280x720 run. The HUD's own
# few graphs are drawn too, a small share of the screen.
measure_fragments() {
    local hud=$work/hud period=0.25 menu
    mkdir -p "$hud"
    echo "bench/run: window 1280x720 with Mesa's counters" >&2
    window_run window.hud 1280 720 all GALLIUM_HUD=ps-invocations GALLIUM_HUD_PERIOD=$period \
        GALLIUM_HUD_DUMP_DIR="$hud" || return
    if [[ ! -s $hud/ps_invocations && ! -s $hud/ps-invocations ]]; then
        missing fragments_per_pixel "Mesa's HUD wrote no ps-invocations: not a Gallium driver, or no pipeline statistics"
        return
    fi
    menu=$(number_after "$work/window.hud.log" 'Start-up:' 'main menu')
    # The race starts about a second after the menu shows; the last, partial period is left out.
    sample fragments_per_pixel "$(cat "$hud"/ps[_-]invocations | awk -v skip="${menu:-4}" -v period=$period '
        { v[NR] = $1 } END { for (i = 1; i < NR; i++) if (i * period > skip + 1.5) print v[i] / (1280 * 720) }' | median)"
}

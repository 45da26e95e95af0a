#!/usr/bin/env bash
# run_short.sh FUZZER SEED_CORPUS SECONDS ARTIFACTS: a short fuzz run from the seed corpus. New inputs go to a
# scratch corpus (the seeds in the repository stay as they are); an input that breaks the reader is kept in
# ARTIFACTS and the run fails.
set -u
fuzzer=$1 seeds=$2 seconds=$3 artifacts=$4
if [[ ! -x "$fuzzer" ]]; then
    echo "SKIP: $fuzzer is not built (cmake --preset fuzz && cmake --build --preset fuzz; ./test does both)"
    exit 77
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/dashvale-fuzz-corpus-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
rm -rf "$artifacts"
mkdir -p "$artifacts"
# The target's dictionary (tests/fuzz/TARGET.dict beside the corpus folder) holds the keys its reader knows.
dictionary=()
dict_file="$(dirname "$(dirname "$seeds")")/$(basename "$seeds").dict"
[[ -f "$dict_file" ]] && dictionary=(-dict="$dict_file")
# -timeout: one input that takes this long is a hang; -rss_limit_mb: one that takes this much is a blow-up.
"$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 "${dictionary[@]}" \
    -artifact_prefix="$artifacts/" "$scratch" "$seeds" 2>"$scratch.log"
code=$?
grep -E '^(INFO: Seed|#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$scratch.log"
if [[ $code -ne 0 ]]; then
    tail -60 "$scratch.log"
    echo "FAIL: $(basename "$fuzzer") broke on an input kept in $artifacts:"
    ls -l "$artifacts"
fi
rm -f "$scratch.log"
exit $code

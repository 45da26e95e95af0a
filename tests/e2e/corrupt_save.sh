#!/usr/bin/env bash
# A save that does not parse is reported, kept aside for inspection and replaced by a fresh one; the game
# still reaches the main menu.
set -eu
binary=$1 folder=$2
rm -rf "$folder"
mkdir -p "$folder"
printf '{"levelPack": {"overallLevel": 7' > "$folder/SaveData.json"
log=$("$binary" --headless --seconds 5 --data-dir "$folder" 2>&1) || { printf '%s\n' "$log"; exit 1; }
fail() { printf '%s\nlog:\n%s\n' "$1" "$log"; exit 1; }
[[ "$log" == *"was invalid!"* ]] || fail "the broken save was not reported"
[[ "$log" == *"Game state MainMenu"* ]] || fail "the main menu was not reached"
[[ -f "$folder/SaveData.json.invalid" ]] || fail "the broken save was not kept aside"
python3 - "$folder/SaveData.json" <<'PY' || fail "SaveData.json was not replaced by a fresh save"
import json, sys
save = json.load(open(sys.argv[1]))
assert save["levelPack"]["overallLevel"] == 0, save
assert save["saveVersion"] == "0.3", save
PY

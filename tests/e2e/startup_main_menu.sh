#!/usr/bin/env bash
# A fresh start goes through the loading screen to the main menu and leaves both save files, valid JSON.
set -eu
binary=$1 folder=$2
rm -rf "$folder"
log=$("$binary" --headless --seconds 5 --data-dir "$folder" 2>&1) || { printf '%s\n' "$log"; exit 1; }
fail() { printf '%s\nlog:\n%s\n' "$1" "$log"; exit 1; }
[[ "$log" == *"Loading fade: OpenGame"* ]] || fail "the loading screen did not open"
[[ "$log" == *"Game state MainMenu"* ]] || fail "the main menu was not reached"
for file in SaveData.json Settings.json; do
    [[ -f "$folder/$file" ]] || fail "$file was not written"
    python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$folder/$file" || fail "$file is not JSON"
done
python3 - "$folder/SaveData.json" <<'PY' || fail "SaveData.json is not a fresh game save"
import json, sys
save = json.load(open(sys.argv[1]))
assert save["saveVersion"] == "0.3", save
assert save["levelPack"]["overallLevel"] == 0, save
PY

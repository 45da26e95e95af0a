#!/usr/bin/env bash
# The autopilot plays through the results and a chest game with simulated advertisements: a save past the
# tutorials, three keys and the experience bar four fifths full. The first results must earn the reward item
# (the bar fills), the chest game must follow and spend the keys, and the run must end on the main menu.
set -eu
binary=$1 folder=$2 seed=$3
rm -rf "$folder"
mkdir -p "$folder"
cat >"$folder/SaveData.json" <<'JSON'
{"saveVersion": "0.3", "levelPack": {"overallLevel": 5, "tutorialLevel": 3, "allTutorialsFinished": true},
 "experience": 80, "keyCount": 3}
JSON
log=$("$binary" --headless --autoplay --races 2 --ads simulated --seed "$seed" --data-dir "$folder" --verbose 2>&1) || {
    printf 'the run failed\n%s\n' "$log" | tail -40
    exit 1
}
fail() { printf '%s\nlog (last lines):\n%s\n' "$1" "$(printf '%s\n' "$log" | grep -v '\[debug\] Autopilot: \(at\|piece\)' | tail -40)"; exit 1; }
[[ "$log" == *"Autopilot: 2 races done"* ]] || fail "the autopilot did not finish 2 races"
[[ "$log" == *"Autopilot: chest game 1"* ]] || fail "no chest game was played"
[[ "$log" == *"Interstitial advertisement"* ]] || fail "no interstitial was shown"
[[ "$log" != *"AddressSanitizer"* && "$log" != *"runtime error"* ]] || fail "the sanitizers reported a fault"
python3 - "$folder" <<'PY' || fail "the save does not show the rewards"
import json, sys
save = json.load(open(f"{sys.argv[1]}/SaveData.json"))
assert save["chestGamesPlayed"] == 1, save["chestGamesPlayed"]
assert save["keyCount"] == 0, save["keyCount"]
earned = save["unlockedAdSkins"] + save["unlockedVehicles"] + save["unlockedCharSkins"]
assert "Bathtub" in earned, earned
assert save["xpLevel"] == 1, save["xpLevel"]
print("chest game played, reward item earned:", save["unlockedAdSkins"], save["currentSkinName"], save["currentCharSkinName"])
PY

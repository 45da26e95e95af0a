#!/usr/bin/env bash
# settings_switches.sh DASHVALE FOLDER: opens the options screen with a mouse click in a real window (xdotool
# under Xvfb), clicks the sound and vibration switches and checks that the settings file follows each click.
set -u
binary=$1 folder=$2
here=$(dirname "${BASH_SOURCE[0]}")
rm -rf "$folder"
mkdir -p "$folder"
# A player past the practice race, so that the main menu has its settings button.
printf '%s' '{"saveVersion": "0.3", "freshInstall": false, "showedRateUs": true,
              "levelPack": {"overallLevel": 1, "tutorialLevel": 1}, "environmentStageId": 1}' >"$folder/SaveData.json"
source "$here/xdotool_session.sh"
run_xdotool_session "$here/settings_switches_session.sh" "$binary" "$folder" 20

#!/usr/bin/env bash
# ui_demo_screenshot.sh DASHVALE PNG_PROBE FOLDER: the UI demo, run in a virtual window, writes a screenshot
# with its screen drawn over the 3D scene: the yellow PLAY button near the bottom and the pink ribbon with
# the Chinese level name near the top, where the layout puts them.
set -u
binary=$1 probe=$2 folder=$3
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/demo_shot.sh"
demo_shot ui "$folder" ui
grep -q "UI demo ready" <<<"$output" || { echo "$output"; echo "the UI demo did not start"; exit 1; }
grep -q "No UI font found" <<<"$output" && { echo "$output"; echo "no font: the text check means nothing"; exit 77; }

read -r _ size _ colours _ _ < <("$probe" "$shot")
[[ $size == 540x960 ]] || { echo "wrong size $size"; exit 1; }
(( colours > 300 )) || { echo "too few colours ($colours)"; exit 1; }

# is "R G B" RMIN RMAX GMIN GMAX BMIN BMAX
is() {
    local -a c=($1)
    (( c[0] >= $2 && c[0] <= $3 && c[1] >= $4 && c[1] <= $5 && c[2] >= $6 && c[2] <= $7 ))
}
play=$("$probe" "$shot" 405 760)
is "$play" 200 255 140 230 0 120 || { echo "the PLAY button is not there: $play"; exit 1; }
ribbon=$("$probe" "$shot" 128 262)
is "$ribbon" 180 255 40 150 60 170 || { echo "the ribbon is not there: $ribbon"; exit 1; }
exit 0

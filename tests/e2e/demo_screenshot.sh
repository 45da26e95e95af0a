#!/usr/bin/env bash
# demo_screenshot.sh DASHVALE PNG_PROBE FOLDER: the render demo, run in a virtual window, writes a screenshot
# that is the right size, shows the sky at the top and a scene (not one flat colour) below it.
set -u
binary=$1 probe=$2 folder=$3
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/demo_shot.sh"
demo_shot render "$folder" demo

read -r _ size _ colours _ mean < <("$probe" "$shot")
echo "screenshot $size, $colours colours, mean brightness $mean"
[[ $size == 540x960 ]] || { echo "wrong size $size"; exit 1; }
(( colours > 300 )) || { echo "too few colours ($colours): a blank or flat picture"; exit 1; }
(( ${mean%.*} > 40 && ${mean%.*} < 230 )) || { echo "too dark or too bright (mean $mean)"; exit 1; }

near() {  # near "R G B" R G B TOLERANCE: every channel within the tolerance
    local -a got=($1) want=($2 $3 $4)
    local i d
    for i in 0 1 2; do
        d=$(( got[i] - want[i] ))
        (( d < 0 )) && d=$(( -d ))
        (( d <= $5 )) || return 1
    done
    return 0
}
top=$("$probe" "$shot" 270 3)
# The demo's sky gradient is 0x5C9CE0 at its top.
near "$top" 92 156 224 14 || { echo "the top of the picture is $top, not the sky"; exit 1; }
middle=$("$probe" "$shot" 270 700)
near "$middle" 92 156 224 40 && { echo "the lower middle is sky-coloured ($middle): the scene is missing"; exit 1; }
exit 0

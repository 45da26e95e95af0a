#!/usr/bin/env bash
# The log goes to the data folder too, and the previous run's log is kept beside it.
set -eu
binary=$1 folder=$2
rm -rf "$folder"
"$binary" --headless --frames 10 --data-dir "$folder" 2>/dev/null
"$binary" --headless --frames 20 --data-dir "$folder" 2>/dev/null
grep -q "Ran 20 frames" "$folder/dashvale.log"
grep -q "Ran 10 frames" "$folder/dashvale-previous.log"

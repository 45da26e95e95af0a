# demo_shot.sh, sourced: demo_shot DEMO FOLDER NAME runs the demo DEMO in a virtual window and writes the
# screenshot FOLDER/NAME.png, with the run's output in $output and the file in $shot. Exits the calling test
# with 77 without Xvfb and with 1 when the run fails or reports no screenshot.
demo_shot() {
    local demo=$1 folder=$2
    rm -rf "$folder"
    mkdir -p "$folder"
    shot="$folder/$3.png"
    # Generous running time: a loaded machine may take a while to reach two seconds of game time.
    output=$("$here/under_xvfb.sh" "$binary" --demo "$demo" --screenshot "$shot" --at 2 --seconds 6 \
        --data-dir "$folder" 2>&1)
    local code=$?
    [[ $code -eq 77 ]] && { echo "$output"; exit 77; }
    [[ $code -eq 0 ]] || { echo "$output"; echo "exit code $code"; exit 1; }
    grep -q "Screenshot $shot" <<<"$output" || { echo "$output"; echo "no screenshot was reported"; exit 1; }
}

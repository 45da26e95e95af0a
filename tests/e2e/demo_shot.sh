# demo_shot.sh, sourced: demo_shot DEMO FOLDER NAME runs the demo DEMO in a virtual window and writes the
# screenshot FOLDER/NAME.png, with the run's output in $output and the file in $shot. Exits the calling test
# with 77 without Xvfb and with 1 when the run fails or reports no screenshot.
demo_shot() {
    local demo=$1 folder=$2
    rm -rf "$folder"
    mkdir -p "$folder"
    shot="$folder/$3.png"
    # Runs until the shot is written, however long a loaded machine takes to reach two seconds of game time.
    local session
    session=$("$here/under_xvfb.sh" "$here/run_until_logged.sh" "Screenshot $shot" "$folder/run.log" \
        "$binary" --demo "$demo" --screenshot "$shot" --at 2 --data-dir "$folder" 2>&1)
    local code=$?
    output=$(cat "$folder/run.log" 2>/dev/null; echo "$session")
    [[ $code -eq 77 ]] && { echo "$output"; exit 77; }
    [[ $code -eq 0 ]] || { echo "$output"; echo "exit code $code"; exit 1; }
    grep -q "Screenshot $shot" <<<"$output" || { echo "$output"; echo "no screenshot was reported"; exit 1; }
}

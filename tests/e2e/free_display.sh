# free_display.sh, sourced: free_display BASE prints a display number from BASE to BASE + 399 that no X
# server holds. Parallel tests each start their own Xvfb; a number already locked would make it fail at once.
free_display() {
    local display attempt
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        display=$(( $1 + RANDOM % 400 ))
        [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]] || break
    done
    echo "$display"
}

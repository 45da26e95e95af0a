# pixel_checks.sh, sourced by the screenshot tests; needs $probe (the png_probe tool).
# expect_shot SHOT SIZE MIN_COLOURS: exits the test with 1 unless the PNG has that size and more colours than
# MIN_COLOURS (a blank or half-drawn frame has few).
expect_shot() {
    local size colours
    read -r _ size _ colours _ _ < <("$probe" "$1")
    [[ $size == "$2" ]] || { echo "wrong size $size"; exit 1; }
    (( colours > $3 )) || { echo "too few colours ($colours)"; exit 1; }
}

# expect_pixel SHOT X Y WHAT RMIN RMAX GMIN GMAX BMIN BMAX: exits the test with 1 unless the pixel at X, Y
# (from the top left) lies in the colour box; WHAT names it in the message.
expect_pixel() {
    local -a c=($("$probe" "$1" "$2" "$3"))
    (( c[0] >= $5 && c[0] <= $6 && c[1] >= $7 && c[1] <= $8 && c[2] >= $9 && c[2] <= ${10} )) ||
        { echo "$4 is not there: ${c[*]} at $2,$3"; exit 1; }
}

# Prints the figures as a table: this run's value, the aim and whether it is met, the recorded value and the
# change against it (worse or better by the figure's own direction).
# awk -F'\t' -f table.awk figures.tsv values.tsv recorded.tsv   (files of key<TAB>value lines, '#' comments)

function shown(v) {
    if (v !~ /^-?[0-9.]+(e[-+]?[0-9]+)?$/) return v
    v += 0
    if (v >= 100 || v <= -100) return sprintf("%.0f", v)
    if (v >= 10 || v <= -10) return sprintf("%.1f", v)
    if (v >= 1 || v <= -1) return sprintf("%.2f", v)
    return sprintf("%.3f", v)
}
function numeric(v) { return v ~ /^-?[0-9.]+(e[-+]?[0-9]+)?$/ }
function aim_met(v, aim,    limit) {
    if (aim == "-" || !numeric(v)) return ""
    limit = substr(aim, 3) + 0
    if (substr(aim, 1, 2) == ">=") return v + 0 >= limit ? "met" : "MISSED"
    return v + 0 <= limit ? "met" : "MISSED"
}
function change(v, r, better,    pct, word) {
    if (!numeric(v) || !numeric(r)) return ""
    if (r + 0 == 0) return v + 0 == 0 ? "same" : ""
    pct = (v - r) / (r < 0 ? -r : r) * 100
    if (pct < 0.5 && pct > -0.5) return "same"
    word = (pct > 0) == (better == "higher") ? "better" : "worse"
    return sprintf("%+.0f%% %s", pct, word)
}

FNR == 1 { file++ }
/^#/ || NF < 2 { next }
file == 1 { order[++count] = $1; better[$1] = $2; aim[$1] = $3; unit[$1] = $4; label[$1] = $5; next }
file == 2 { value[$1] = $2; next }
file == 3 { recorded[$1] = $2; next }

END {
    head[1] = "figure"; head[2] = "value"; head[3] = "aim"; head[4] = "recorded"; head[5] = "change"
    for (c = 1; c <= 5; c++) width[c] = length(head[c])
    for (i = 1; i <= count; i++) {
        k = order[i]
        v = (k in value) ? value[k] : "n/a (not measured)"
        cell[i, 1] = label[k] (unit[k] == "x" ? "" : " (" unit[k] ")")
        cell[i, 2] = shown(v)
        met = aim_met(v, aim[k])
        cell[i, 3] = aim[k] == "-" ? "" : aim[k] (met == "" ? "" : " " met)
        cell[i, 4] = (k in recorded) ? shown(recorded[k]) : ""
        cell[i, 5] = (k in recorded) ? change(v, recorded[k], better[k]) : ""
        for (c = 1; c <= 4; c++) if (length(cell[i, c]) > width[c] && !(c == 2 && cell[i, 2] ~ /^n\/a/)) width[c] = length(cell[i, c])
    }
    line = sprintf("%-*s  %*s  %-*s  %*s  %s", width[1], head[1], width[2], head[2], width[3], head[3], width[4], head[4], head[5])
    print line
    gsub(/./, "-", line)
    print line
    for (i = 1; i <= count; i++) {
        if (cell[i, 2] ~ /^n\/a/) {  # the reason runs on past the columns
            printf "%-*s  %s\n", width[1], cell[i, 1], cell[i, 2]
            continue
        }
        printf "%-*s  %*s  %-*s  %*s  %s\n", width[1], cell[i, 1], width[2], cell[i, 2], width[3], cell[i, 3],
            width[4], cell[i, 4], cell[i, 5]
    }
}

# Resident memory by mapping, from the copies of /proc/PID/smaps that the start-up probe makes
# (VELKOR_STARTUP_MAPPINGS): for each program and moment (painted, idle), the median over its runs of
# each mapping's Rss and Pss in KiB, the mappings of one file summed by kind (code, read-only, written),
# anonymous ones summed apart from the heap and the main stack.
#   awk -f bench/median.awk -f bench/mappings.awk FOLDER/*
# Files are named <program>.<process id>.<moment>.
/^[0-9a-f]+-[0-9a-f]+ / {
    kind = $2 ~ /x/ ? "code" : $2 ~ /w/ ? "written" : "read-only"
    name = $6 == "" ? "anonymous" : $6 ~ /^\[/ ? $6 : $6 " (" kind ")"
    sub(/.*\//, "", name)
    group = FILENAME
    sub(/.*\//, "", group)
    sub(/\.[0-9]+\./, " ", group)
    if (!(FILENAME in runs)) { runs[FILENAME] = 1; count[group]++ }
    if (!(group in seen)) { seen[group] = 1; groups[++ngroups] = group }
    next
}
/^(Rss|Pss):/ {
    key = name SUBSEP group SUBSEP FILENAME
    if ($1 == "Rss:") { rss[key] += $2; if (!((name, group, FILENAME) in listed)) { listed[name, group, FILENAME] = 1; files[name, group] = files[name, group] " " FILENAME } }
    else pss[key] += $2
    names[name] = 1
}
END {
    printf "| mapping |"
    for (g = 1; g <= ngroups; g++) printf " %s: Rss, Pss (%d runs) |", groups[g], count[groups[g]]
    printf "\n|---|"
    for (g = 1; g <= ngroups; g++) printf "---|"
    printf "\n"
    n = 0
    for (name in names) {
        for (i = ++n; i > 1 && sorted[i - 1] > name; i--) sorted[i] = sorted[i - 1]
        sorted[i] = name
    }
    for (i = 1; i <= n; i++) {
        printf "| %s |", sorted[i]
        for (g = 1; g <= ngroups; g++) {
            r = ""; p = ""
            found = split(files[sorted[i], groups[g]], list, " ")
            for (f = 1; f <= found; f++) { r = r " " rss[sorted[i], groups[g], list[f]]; p = p " " pss[sorted[i], groups[g], list[f]] }
            # A run without this mapping counts as none of it.
            for (missing = found; missing < count[groups[g]]; missing++) { r = r " 0"; p = p " 0" }
            printf " %d, %d |", median(r), median(p)
            total_rss[groups[g]] += median(r); total_pss[groups[g]] += median(p)
        }
        printf "\n"
    }
    printf "| sum of the medians |"
    for (g = 1; g <= ngroups; g++) printf " %d, %d |", total_rss[groups[g]], total_pss[groups[g]]
    printf "\n"
}

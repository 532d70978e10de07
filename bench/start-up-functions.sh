#!/usr/bin/env bash
# Writes app/start-up-functions.txt: the functions of Velkor's program that run in its first seconds,
# in the settings bench/startup.sh starts it in, by their names in the program (callgrind, which
# counts every instruction). The release link puts them together at the front of the program's code
# (`velkor_lean_start_up`, cmake/LeanRelease.cmake), so that the start reads and maps only the pages that hold them, not
# pages that hold code it never runs between pieces that it does. Run it again when the start's
# code changes much; a function missing from the list is only placed with the rest.
#   bench/start-up-functions.sh [seconds under callgrind before the dump, default 15]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-15}"

bash scripts/build.sh release --target Velkor > /dev/null
program="$(. scripts/lib/programs.sh && program_in build Velkor)"
. scripts/lib/private-display.sh
. bench/accessibility-bus.sh
work="$(mktemp -d)"
trap 'stop_accessibility_bus; stop_private_display; rm -rf "$work"' EXIT
. bench/many-fonts.sh
install_many_fonts "$work" > /dev/null

# Callgrind names each object (ob=) and function (fn=, cfn=) in full once, then by number: the
# functions that cost instructions in the program itself, without the recursion marks ('2).
#   functions_run CALLGRIND_FILE
functions_run() {
    awk -v program="$(basename "$program")" '
        /^c?ob=\(/ { id = $1; sub(/^c?ob=/, "", id); if (NF > 1) { name = $0; sub(/^[^ ]* /, "", name); objects[id] = name }
                     if ($1 ~ /^ob=/) current = objects[id]; next }
        /^c?fn=\(/ { id = $1; sub(/^c?fn=/, "", id); if (NF > 1) functions[id] = $2
                     if ($1 ~ /^fn=/ && current ~ ("/" program "$")) { name = functions[id]; sub(/\047[0-9]+$/, "", name); print name } }
    ' "$1" | grep -v '^(' | LC_ALL=C sort -u
}

for setting in "no settings daemon" "theme only" desktop-like "many faces" "accessibility bus"; do
    start_private_display --no-window-manager
    environment=()
    case $setting in
        "no settings daemon") ;;
        "theme only") start_settings_daemon --theme-only ;;
        *) start_settings_daemon ;;
    esac
    [[ $setting == "many faces" ]] && environment=("${many_fonts[@]}")
    [[ $setting == "accessibility bus" ]] && start_accessibility_bus "$work" && environment=("${accessibility_bus[@]}")
    env "${environment[@]}" HOME="$(mktemp -d "$work/home.XXXXXX")" valgrind --tool=callgrind --demangle=no \
        --dump-instr=no --callgrind-out-file="$work/callgrind.%p" "$program" > "$work/valgrind.log" 2>&1 &
    pid=$!
    sleep "$seconds"
    callgrind_control --dump "$pid" > /dev/null
    kill -KILL "$pid"
    wait "$pid" 2> /dev/null || true
    functions_run "$work/callgrind.$pid.1" > "$work/ran.$pid"
    # A run that has not painted its window by the dump has not run the whole start.
    grep -q '^_ZN4juce9Component20paintEntireComponentERNS_8GraphicsEb$' "$work/ran.$pid" ||
        { echo "Velkor had not painted its window under callgrind within $seconds s ($setting)"; exit 1; }
    echo "$setting: $(wc -l < "$work/ran.$pid") functions"
    stop_accessibility_bus
    stop_private_display
done

# A function's section is named after one of its names, which need not be the one callgrind gives (a
# constructor's complete-object name is an alias of its base-object name, a local alias .LTHUNK of
# its function): every name at the address of one that ran.
LC_ALL=C sort -u "$work"/ran.* > "$work/ran"
nm --defined-only "$program" | awk 'NR == FNR { ran[$1] = 1; next } $2 ~ /^[tTwW]$/ { names[$1] = names[$1] " " $3; if ($3 in ran) wanted[$1] = 1 }
    END { for (address in wanted) { n = split(names[address], list, " "); for (i = 1; i <= n; i++) print list[i] } }' "$work/ran" - |
    LC_ALL=C sort -u > app/start-up-functions.txt
echo "$(wc -l < app/start-up-functions.txt) functions in app/start-up-functions.txt"

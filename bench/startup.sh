#!/usr/bin/env bash
# Start-up cost of Velkor against two baselines, on a private Xvfb without a window manager, in six
# settings. Three with Debian's default fonts, the display's settings made three ways:
# - no settings daemon: the framework runs gsettings for the theme and dconf for the scale, and waits;
# - a daemon that publishes only the theme's name;
# - a daemon that publishes what a desktop's does: the theme, the window scale and the resolution.
# Two with that daemon and about 2,000 faces, Debian's and those of its Noto packages, installed for
# the account (bench/many-fonts.sh):
# - warm: the files in the page cache, as at every start but the first;
# - cold: the page cache dropped before each run, as after a reboot (as root; fewer runs, an eighth,
#   at least 4).
# And the desktop's settings with a desktop session's accessibility bus, its launcher and registry
# running (bench/accessibility-bus.sh), as a screen reader's user has them: Velkor registers there.
#   bench/startup.sh [runs per set, default 40] [sets, default 5] [another Velkor program...]
# The baselines: VelkorPagesBaseline, the smallest framework program with Velkor's pages in its window
# and nothing else of Velkor's start, and VelkorBaseline, the same with an empty window, both built
# from the framework as it is installed, without Velkor's patches (in build-unpatched/). Another
# program, such as a copy of Velkor built from an earlier commit, runs in the same turns. Each set
# runs the settings in turn, and within each the programs in turn.
# Prints, for each setting, each set's median time from exec to first paint, the ratios of each
# Velkor (this tree's, A, and the others given) to both baselines and of A to each other Velkor, and
# over the sets: the median, and in how many sets the first of the two painted first. The
# probe's own tables (map, memory) go to build/bench/startup-sets.md. Each program idles
# VELKOR_STARTUP_IDLE_SECONDS after its first paint (here default 0: only the start is measured).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-40}"
sets="${2:-5}"
shift $(($# > 1 ? 2 : $#))
export VELKOR_STARTUP_IDLE_SECONDS="${VELKOR_STARTUP_IDLE_SECONDS:-0}"

bash scripts/install-dependencies.sh
bash scripts/build.sh release --target Velkor velkor_startup_probe > /dev/null
. scripts/lib/programs.sh
build_unpatched VelkorPagesBaseline VelkorBaseline
programs=("$(program_in build Velkor)" "$@" "$(program_in build-unpatched VelkorPagesBaseline)"
          "$(program_in build-unpatched VelkorBaseline)")
settings=("no settings daemon" "theme only" "desktop-like: theme, scale 1, 96 dpi"
          "desktop-like, about 2,000 faces" "desktop-like, about 2,000 faces, cold"
          "desktop-like, an accessibility bus")
cold_runs=$((runs / 8 > 4 ? runs / 8 : 4))

. scripts/lib/private-display.sh
work="$(mktemp -d)"
trap 'stop_accessibility_bus; stop_private_display; rm -rf "$work"' EXIT
tables=build/bench/startup-sets.md
: > "$tables"

. bench/many-fonts.sh
install_many_fonts "$work"
. bench/accessibility-bus.sh
faces_before="$(fc-list | wc -l)" faces_after="$(env "${many_fonts[@]}" fc-list | wc -l)"

for set in $(seq "$sets"); do
    for s in "${!settings[@]}"; do
        start_private_display --no-window-manager
        case $s in
            0) ;;
            1) start_settings_daemon --theme-only ;;
            *) start_settings_daemon ;;
        esac
        setting=() setting_runs="$runs"
        ((s == 3 || s == 4)) && setting=("${many_fonts[@]}")
        ((s == 4)) && setting+=(VELKOR_STARTUP_COLD=1) setting_runs="$cold_runs"
        ((s == 5)) && start_accessibility_bus "$work" && setting=("${accessibility_bus[@]}")
        echo "### set $set, ${settings[$s]}" >> "$tables"
        env "${setting[@]}" VELKOR_STARTUP_EVENTS="$work/events.$s.$set" \
            build/bench/velkor_startup_probe "$setting_runs" "${programs[@]}" >> "$tables"
        stop_accessibility_bus
        stop_private_display
    done
done

echo "$runs runs of each program per set ($cold_runs when cold), $sets sets; exec to first paint in ms"
echo "Faces fontconfig lists: $faces_before with Debian's fonts, $faces_after with the Noto packages' as well"
median="$(cat bench/median.awk)"
letters=(A B C D E F G H I J)
for p in "${!programs[@]}"; do echo "- ${letters[$p]}: ${programs[$p]}"; done
for s in "${!settings[@]}"; do
    echo
    echo "### ${settings[$s]}"
    for set in $(seq "$sets"); do sed "s/^/$set /" "$work/events.$s.$set"; done |
        awk -v programs="${programs[*]}" "$median"'
            { paint[$1, $2] = paint[$1, $2] " " ($6 - $4) / 1e6; rss[$2] = rss[$2] " " $7; if ($1 > sets) sets = $1 }
            END {
                n = split(programs, name, " ")
                # The ratios: every Velkor against both baselines (the last two), and A against each other Velkor.
                for (p = 1; p <= n - 2; p++) { top[++pairs] = p; bottom[pairs] = n - 1; top[++pairs] = p; bottom[pairs] = n }
                for (p = 2; p <= n - 2; p++) { top[++pairs] = 1; bottom[pairs] = p }
                printf "| set |"; for (p = 1; p <= n; p++) printf " %c |", 64 + p
                for (r = 1; r <= pairs; r++) printf " %c / %c |", 64 + top[r], 64 + bottom[r]
                printf "\n|---|"; for (c = 1; c <= n + pairs; c++) printf "---|"; printf "\n"
                for (set = 1; set <= sets; set++) {
                    printf "| %d |", set
                    for (p = 1; p <= n; p++) { m[set, p] = median(paint[set, name[p]]); printf " %.1f |", m[set, p] }
                    for (r = 1; r <= pairs; r++) {
                        ratio = m[set, top[r]] / m[set, bottom[r]]; ratios[r] = ratios[r] " " ratio; if (ratio < 1) first[r]++
                        printf " %.3f |", ratio
                    }
                    printf "\n"
                }
                printf "| median over sets |"
                for (p = 1; p <= n; p++) { list = ""; for (set = 1; set <= sets; set++) list = list " " m[set, p]; printf " %.1f |", median(list) }
                for (r = 1; r <= pairs; r++) printf " %.3f |", median(ratios[r])
                printf "\n| sets in which the first of the two paints first |"; for (p = 1; p <= n; p++) printf " |"
                for (r = 1; r <= pairs; r++) printf " %d of %d |", first[r], sets
                printf "\n| resident memory when painted, KiB, median of all runs |"
                for (p = 1; p <= n; p++) printf " %d |", median(rss[name[p]])
                for (r = 1; r <= pairs; r++) printf " %.3f |", median(rss[name[top[r]]]) / median(rss[name[bottom[r]]])
                printf "\n"
            }'
done

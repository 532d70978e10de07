#!/usr/bin/env bash
# Where start-up time goes, phase by phase, in Velkor and in the baseline program: uprobes on the
# framework's and Velkor's start-up functions, recorded with perf on the monotonic clock, set against
# the map and first paint that the start-up probe sees from the X server.
#   bench/startup-phases.sh [runs, default 10] [--settings-daemon | --theme-only-daemon] [--pages-baseline]
# Needs root (uprobes) and perf. Prints, for each program, the median time from exec to each phase.
# --settings-daemon publishes what a desktop's settings daemon does (theme, scale, resolution),
# --theme-only-daemon only the theme; without either there is none. --pages-baseline compares with
# the baseline that shows Velkor's pages instead of the empty one.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=10 daemon_wanted="" baseline_name=VelkorBaseline baseline_kind=empty
for argument in "$@"; do
    case "$argument" in
        --settings-daemon | --theme-only-daemon) daemon_wanted="$argument" ;;
        --pages-baseline) baseline_name=VelkorPagesBaseline baseline_kind=pages ;;
        *) runs="$argument" ;;
    esac
done

bash scripts/install-dependencies.sh
bash scripts/build.sh release --target Velkor "$baseline_name" velkor_startup_probe > /dev/null
velkor=build/app/Velkor_artefacts/Release/Velkor
baseline="build/bench/${baseline_name}_artefacts/Release/$baseline_name"

# label, the programs that have it ("all", "pages": Velkor and the baseline with the pages, "velkor"),
# the symbol ("r:" for its return) or "-" for what the start-up probe sees from the X server, and
# optionally a register to fetch: the phase counts only once that is non-zero. In the order Velkor
# passes them. A symbol that a program should have and does not fails the run: a renamed function
# must be renamed here too.
phases=(
    "main                 all    main"
    "application_object   all    _ZN4juce19JUCEApplicationBaseC2Ev"
    "initialise           all    _ZN4juce19JUCEApplicationBase13initialiseAppEv"
    "font_scan_thread     velkor _ZN19FontScanLookAndFeelC2Ev"
    "first_log_line       velkor _ZN6velkor10logStartupERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"
    "quick_scan           velkor _ZN6velkor12runQuickScanERKSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS6_EE"
    "x_libraries          velkor _Z21loadAndKeepXLibrariesB5cxx11v"
    "window_manager_atoms velkor _ZN18WindowManagerAtomsC2Ev"
    "desktop              all    _ZN4juce7DesktopC2Ev"
    "x_connection         all    _ZN4juce13XWindowSystem18initialiseXDisplayEv"
    "dark_mode_query      all    _ZNK4juce13XWindowSystem16isDarkModeActiveEv"
    "dark_mode_answered   all    r:_ZNK4juce13XWindowSystem16isDarkModeActiveEv"
    "main_window          all    _ZN7MainWinC2EPFSt10unique_ptrIN4juce9ComponentESt14default_deleteIS2_EEvE"
    "create_window        all    _ZNK4juce13XWindowSystem12createWindowEmPNS_18LinuxComponentPeerE"
    "font_scan            all    _ZN4juce14FTTypefaceList13scanFontPathsERKNS_11StringArrayE"
    "font_scan_done       all    r:_ZN4juce14FTTypefaceList13scanFontPathsERKNS_11StringArrayE"
    "pages                pages  _ZN13MainComponentC2Ev"
    "pages_built          pages  r:_ZN13MainComponentC2Ev"
    "show_window          all    _ZNK4juce13XWindowSystem10setVisibleEmb %dx:u8"
    "map                  all    -"
    "first_paint_call     all    _ZN4juce13ComponentPeer11handlePaintERNS_23LowLevelGraphicsContextE"
    "first_blit           all    _ZNK4juce13XWindowSystem12blitToWindowEmNS_5ImageENS_9RectangleIiEES3_"
    "first_paint          all    -"
)

tracing=/sys/kernel/tracing
[[ -e $tracing/uprobe_events ]] || mount -t tracefs nodev "$tracing"

# Both programs are position-independent with text at matching file offsets, so a symbol's
# address is the offset a uprobe takes.
#   add_probes BINARY PREFIX KIND     (KIND: velkor, pages or empty)
add_probes() {
    local binary="$1" prefix="$2" kind="$3" entry label programs symbol fetch probe address
    nm "$binary" > "$work/symbols"
    for entry in "${phases[@]}"; do
        read -r label programs symbol fetch <<< "$entry"
        [[ $symbol == - ]] && continue
        case "$programs/$kind" in all/* | pages/velkor | pages/pages | velkor/velkor) ;; *) continue ;; esac
        probe=p
        [[ $symbol == r:* ]] && probe=r symbol="${symbol#r:}"
        address="$(awk -v s="$symbol" '$3 == s && $2 ~ /[TtWw]/ { print $1; exit }' "$work/symbols")"
        [[ -n $address ]] || { echo "no function $symbol in $binary for the phase $label: rename it here" >&2; return 1; }
        echo "$probe:velkor_phases/${prefix}_$label $(realpath "$binary"):0x$address${fetch:+ when=$fetch}" >> "$tracing/uprobe_events"
    done
}
remove_probes() {
    { echo 0 > "$tracing/events/velkor_phases/enable"; } 2> /dev/null || true
    grep -o 'velkor_phases/[a-z_]*' "$tracing/uprobe_events" | sed 's/^/-:/' >> "$tracing/uprobe_events" || true
}

. scripts/lib/private-display.sh
work="$(mktemp -d)"
cleanup() { remove_probes; stop_private_display; rm -rf "$work"; }
trap cleanup EXIT
start_private_display --no-window-manager
case "$daemon_wanted" in
    --settings-daemon) start_settings_daemon ;;
    --theme-only-daemon) start_settings_daemon --theme-only ;;
esac

remove_probes
add_probes "$velkor" a velkor
add_probes "$baseline" b "$baseline_kind"

VELKOR_STARTUP_IDLE_SECONDS=0 VELKOR_STARTUP_EVENTS="$work/events" perf record -q -k CLOCK_MONOTONIC -a -e 'velkor_phases:*' -o "$work/perf.data" -- \
    build/bench/velkor_startup_probe "$runs" "$velkor" "$baseline" > /dev/null
perf script -i "$work/perf.data" -F pid,time,event,trace --ns 2> /dev/null > "$work/trace"

median="$(cat bench/median.awk)"
labels="$(printf '%s\n' "${phases[@]}" | awk '{ print $1 }' | tr '\n' ' ')"
awk -v labels="$labels" -v a="$velkor" -v b="$baseline" -v bname="$baseline_name" "$median"'
    FILENAME ~ /events$/ { program[$2] = ($1 == a ? "a" : "b"); start[$2] = $3 / 1e6; map[$2] = $4 / 1e6; paint[$2] = $5 / 1e6; next }
    {
        if ($NF == "when=0") next
        pid = $1; time = $2; sub(/:$/, "", time); event = $3; sub(/^velkor_phases:[ab]_/, "", event); sub(/:$/, "", event)
        if (!(pid SUBSEP event in seen)) { seen[pid, event] = 1; at[pid, event] = time * 1000 }
    }
    END {
        n = split(labels, order, " ")
        for (pid in program) { at[pid, "map"] = map[pid]; at[pid, "first_paint"] = paint[pid] }
        printf "| phase (ms from exec, medians) | Velkor | %s | difference |\n|---|---|---|---|\n", bname
        for (i = 1; i <= n; i++) {
            delete list
            for (pid in program) if ((pid SUBSEP order[i]) in at) list[program[pid]] = list[program[pid]] " " (at[pid, order[i]] - start[pid])
            ma = median(list["a"]); mb = median(list["b"])
            if (ma == "" && mb == "") continue
            printf "| %s | %s | %s | %s |\n", order[i], ma == "" ? "-" : sprintf("%.1f", ma), mb == "" ? "-" : sprintf("%.1f", mb), (ma == "" || mb == "") ? "" : sprintf("%+.1f", ma - mb)
        }
    }' "$work/events" "$work/trace"

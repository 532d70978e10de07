#!/usr/bin/env bash
# Where start-up time goes, phase by phase, in Velkor and in the baseline program: uprobes on the
# framework's and Velkor's start-up functions, recorded with perf on the monotonic clock, set against
# the map and first paint that the start-up probe sees from the X server.
#   bench/startup-phases.sh [runs, default 10] [--settings-daemon | --theme-only-daemon] [--pages-baseline] [--many-fonts]
# Needs root (uprobes) and perf. Prints, for each program, the median time from exec to each phase.
# --settings-daemon publishes what a desktop's settings daemon does (theme, scale, resolution),
# --theme-only-daemon only the theme; without either there is none. --pages-baseline compares with
# the baseline that shows Velkor's pages instead of the empty one; the baseline is built from the
# framework as it is installed. Both are built without link-time optimisation (build-traceable/ and
# build-traceable-unpatched/), which would inline the functions traced. --many-fonts makes it about 2,000 faces
# (bench/many-fonts.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=10 daemon_wanted="" baseline_name=VelkorBaseline baseline_kind=empty many_fonts_wanted=""
for argument in "$@"; do
    case "$argument" in
        --settings-daemon | --theme-only-daemon) daemon_wanted="$argument" ;;
        --pages-baseline) baseline_name=VelkorPagesBaseline baseline_kind=pages ;;
        --many-fonts) many_fonts_wanted=yes ;;
        *) runs="$argument" ;;
    esac
done

bash scripts/install-dependencies.sh
bash scripts/build.sh release --target velkor_startup_probe > /dev/null
. scripts/lib/programs.sh
# The release build's link-time optimisation inlines most of the functions traced here: both programs
# come from builds without it.
build_traceable Velkor
build_traceable_unpatched "$baseline_name"
velkor="$(program_in build-traceable Velkor)"
baseline="$(program_in build-traceable-unpatched "$baseline_name")"

# label, the programs that have it ("all", "pages": Velkor and the baseline with the pages, "velkor"),
# the function by its name as the source gives it ("r:" for its return; every overload of that name,
# the phase starting at the first that runs) or "-" for what the start-up probe sees from the X server, and optionally a
# register to fetch: the phase counts only once that is non-zero. In the order Velkor passes them. A
# function that a program should have and does not fails the run: a renamed one must be renamed here too.
phases=(
    "main                 all    main"
    "application_object   all    juce::JUCEApplicationBase::JUCEApplicationBase"
    "initialise           all    juce::JUCEApplicationBase::initialiseApp"
    "first_log_line       velkor velkor::logStartup"
    "quick_scan           velkor velkor::runQuickScan"
    "x_libraries          velkor loadAndKeepXLibraries[abi:cxx11]"
    "display_watch        velkor DisplayConnectionWatch::DisplayConnectionWatch"
    "desktop              all    juce::Desktop::Desktop"
    "x_connection         all    juce::XWindowSystem::initialiseXDisplay"
    "dark_mode_query      all    juce::XWindowSystem::isDarkModeActive"
    "dark_mode_answered   all    r:juce::XWindowSystem::isDarkModeActive"
    "main_window          all    MainWin::MainWin"
    "create_window        all    juce::XWindowSystem::createWindow"
    "font_list            all    juce::FTTypefaceList::scanFontPaths"
    "font_list_done       all    r:juce::FTTypefaceList::scanFontPaths"
    "pages                pages  MainComponent::MainComponent"
    "pages_built          pages  r:MainComponent::MainComponent"
    "show_window          all    juce::XWindowSystem::setVisible %dx:u8"
    "map                  all    -"
    "first_paint_call     all    juce::ComponentPeer::handlePaint"
    "first_blit           all    juce::XWindowSystem::blitToWindow"
    "first_paint          all    -"
)

tracing=/sys/kernel/tracing
[[ -e $tracing/uprobe_events ]] || mount -t tracefs nodev "$tracing"

# Both programs are position-independent with text at matching file offsets, so a symbol's
# address is the offset a uprobe takes.
#   add_probes BINARY PREFIX KIND     (KIND: velkor, pages or empty)
add_probes() {
    local binary="$1" prefix="$2" kind="$3" entry label programs symbol fetch probe addresses address overload
    # address, then the demangled name without its parameters, of every function defined
    # (the compiler's out-of-line cold parts, "[clone .cold]", are not where a function starts)
    nm --defined-only -C "$binary" |
        awk '$2 ~ /^[TtWw]$/ && !/\[clone / { name = substr($0, index($0, $3)); sub(/\(.*/, "", name); print $1, name }' > "$work/symbols"
    for entry in "${phases[@]}"; do
        read -r label programs symbol fetch <<< "$entry"
        [[ $symbol == - ]] && continue
        case "$programs/$kind" in all/* | pages/velkor | pages/pages | velkor/velkor) ;; *) continue ;; esac
        probe=p
        [[ $symbol == r:* ]] && probe=r symbol="${symbol#r:}"
        # A constructor's complete and base-object variants are one function at one address.
        addresses="$(awk -v s="$symbol" 'substr($0, index($0, " ") + 1) == s { print $1 }' "$work/symbols" | sort -u)"
        [[ -n $addresses ]] || { echo "no function $symbol in $binary for the phase $label: rename it here" >&2; return 1; }
        overload=0
        for address in $addresses; do
            echo "$probe:velkor_phases/${prefix}_${label}__$((++overload)) $(realpath "$binary"):0x$address${fetch:+ when=$fetch}" >> "$tracing/uprobe_events"
        done
    done
}
remove_probes() {
    { echo 0 > "$tracing/events/velkor_phases/enable"; } 2> /dev/null || true
    grep -o 'velkor_phases/[a-z0-9_]*' "$tracing/uprobe_events" | sed 's/^/-:/' >> "$tracing/uprobe_events" || true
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

many_fonts=()
if [[ -n $many_fonts_wanted ]]; then
    . bench/many-fonts.sh
    install_many_fonts "$work"
fi

remove_probes
add_probes "$velkor" a velkor
add_probes "$baseline" b "$baseline_kind"

env "${many_fonts[@]}" VELKOR_STARTUP_IDLE_SECONDS=0 VELKOR_STARTUP_EVENTS="$work/events" perf record -q -k CLOCK_MONOTONIC -a -e 'velkor_phases:*' -o "$work/perf.data" -- \
    build/bench/velkor_startup_probe "$runs" "$velkor" "$baseline" > /dev/null
perf script -i "$work/perf.data" -F pid,time,event,trace --ns 2> /dev/null > "$work/trace"

median="$(cat bench/median.awk)"
labels="$(printf '%s\n' "${phases[@]}" | awk '{ print $1 }' | tr '\n' ' ')"
awk -v labels="$labels" -v a="$velkor" -v b="$baseline" -v bname="$baseline_name" "$median"'
    FILENAME ~ /events$/ { program[$2] = ($1 == a ? "a" : "b"); start[$2] = $3 / 1e6; map[$2] = $4 / 1e6; paint[$2] = $5 / 1e6; next }
    {
        if ($NF == "when=0") next
        pid = $1; time = $2; sub(/:$/, "", time); event = $3; sub(/^velkor_phases:[ab]_/, "", event); sub(/:$/, "", event); sub(/__[0-9]+$/, "", event)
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

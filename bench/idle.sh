#!/usr/bin/env bash
# Idle cost of Velkor against the smallest framework window (VelkorBaseline), built both with the
# framework patches Velkor carries and without them (the framework as it ships, in build-unpatched/):
# each program is started alone with its window shown, left untouched until it has settled, and then
# watched: wake-ups (voluntary and involuntary context switches) per second of each of its threads,
# and its CPU time. Two displays, each with a window manager (openbox; the framework reads a display's
# refresh rate only where a window manager has published the work area): Xvfb, which reports no
# refresh rate, and Xorg with the dummy video driver at 60 Hz, which does. No settings daemon.
#   bench/idle.sh [seconds watched, default 10] [another program...]
# Another program (a copy of Velkor built from an earlier commit, say) is measured the same way.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
shift $(($# > 0 ? 1 : 0))
# After the window is shown: the first paint, the framework freeing its back buffer a second later
# and its last check of which window is active. VELKOR_IDLE_SETTLE_SECONDS=3 watches from about 3 s
# after the start.
settle="${VELKOR_IDLE_SETTLE_SECONDS:-5}"

bash scripts/install-dependencies.sh
bash scripts/build.sh release --target Velkor VelkorBaseline > /dev/null
. scripts/lib/programs.sh
build_unpatched VelkorBaseline
programs=("$(program_in build Velkor)" "$@" "$(program_in build VelkorBaseline)" "$(program_in build-unpatched VelkorBaseline)")

. scripts/lib/private-display.sh
work="$(mktemp -d)"
program_pid=""
trap '[[ -n "$program_pid" ]] && kill -INT "$program_pid" 2> /dev/null; stop_private_display; rm -rf "$work"' EXIT

# The shown window of a process among those the window manager manages, by its _NET_WM_PID.
shown_window_of() {
    local id
    for id in $(client_windows); do
        xprop -id "$id" _NET_WM_PID 2> /dev/null | grep -q "= $1\$" &&
            xwininfo -id "$id" 2> /dev/null | grep -q 'Map State: IsViewable' && echo "$id" && return 0
    done
    return 1
}

# One line a thread: its id, name, context switches and time on a CPU (ns, the scheduler's count)
# so far.
thread_counts() {
    local task
    for task in /proc/"$1"/task/*; do
        printf '%s %s %s %s\n' "${task##*/}" "$(tr ' ' _ < "$task/comm")" \
            "$(awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }' "$task/status")" \
            "$(cut -d ' ' -f 1 "$task/schedstat")"
    done
}

# Measures one program on the current display; prints a line a thread and the total.
measure() {
    local program="$1" home="$work/home"
    rm -rf "$home" && mkdir -p "$home"
    # A background job of this shell would start with SIGINT ignored, and Velkor keeps it so: the
    # program gets it as from a terminal, at its default, to be ended with it below.
    HOME="$home" env --default-signal=INT "$program" > /dev/null 2>&1 &
    program_pid=$!
    wait_for 20 shown_window_of "$program_pid" > /dev/null || { echo "$program showed no window"; return 1; }
    sleep "$settle"
    thread_counts "$program_pid" > "$work/before"
    sleep "$seconds"
    thread_counts "$program_pid" > "$work/after"
    kill -INT "$program_pid" && wait "$program_pid" || true
    program_pid=""
    awk -v seconds="$seconds" '
        NR == FNR { switches[$1] = $3; ns[$1] = $4; next }
        ($1 in switches) {
            w = ($3 - switches[$1]) / seconds; c = ($4 - ns[$1]) / 1e6
            printf "| | %s | %.1f | %.2f |\n", $2, w, c; total += w; cpu += c
        }
        END { printf "| | all threads | %.1f | %.2f |\n", total, cpu }' "$work/before" "$work/after"
}

# Xorg with the dummy driver, one 1280x1024 screen whose mode refreshes at 60 Hz.
start_dummy_xorg() {
    cat > "$work/xorg.conf" <<'EOF'
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 32768
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 30-100
    VertRefresh 50-75
    Modeline "1280x1024_60" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1280x1024_60"
    EndSubSection
EndSection
EOF
    start_x_server Xorg -config "$work/xorg.conf" -configdir "$work" -logfile "$work/xorg.log" ||
        { tail -n 20 "$work/xorg.log"; return 1; }
}

echo "Idle, ${seconds} s watched after the window had been shown for ${settle} s: wake-ups a second and CPU time"
for display in xvfb xorg-dummy; do
    if [[ $display == xvfb ]]; then
        start_private_display
        description="Xvfb (no refresh rate reported)"
    else
        start_dummy_xorg
        start_window_manager
        description="Xorg, dummy driver, $(xrandr 2> /dev/null | awk '/\*/ { print $1 " at " $2 " Hz"; exit }')"
    fi
    echo
    echo "### $description"
    echo
    echo "| program | thread | wake-ups / s | CPU (ms) |"
    echo "|---|---|---|---|"
    for program in "${programs[@]}"; do
        echo "| $program | | | |"
        measure "$program"
    done
    stop_private_display
done

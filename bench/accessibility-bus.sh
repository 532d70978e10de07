# Sourced by the start-up benchmark: a desktop session's accessibility bus, as a screen reader's
# user has it, awake before any program is timed (scripts/lib/accessibility-desktop.sh, which the
# end-to-end tests start too).
#   start_accessibility_bus FOLDER   starts it in FOLDER; sets accessibility_bus to the environment
#                                    (NAME=VALUE words) that gives a program that session bus
#   stop_accessibility_bus           ends it, with the launcher, its bus and the registry
start_accessibility_bus() {
    local address=""
    # In a session of its own, so that ending its process group ends everything it started.
    setsid bash scripts/lib/accessibility-desktop.sh "$1" --awake > "$1/session-bus-address" 2> "$1/session-bus-errors" &
    accessibility_desktop=$!
    for _ in $(seq 200); do
        address="$(head -n 1 "$1/session-bus-address")"
        [[ -n $address ]] || ! kill -0 "$accessibility_desktop" 2> /dev/null && break
        sleep 0.05
    done
    [[ -n $address ]] || { echo "the accessibility bus did not start: $(cat "$1/session-bus-errors")" >&2; return 1; }
    accessibility_bus=(DBUS_SESSION_BUS_ADDRESS="$address" XDG_RUNTIME_DIR="$1/runtime")
}

stop_accessibility_bus() {
    [[ -n "${accessibility_desktop:-}" ]] && kill -TERM -- "-$accessibility_desktop" 2> /dev/null || true
    accessibility_desktop=""
}

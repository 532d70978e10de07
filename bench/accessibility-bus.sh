# Sourced by the start-up benchmark: a desktop session's accessibility bus, as a screen reader's
# user has it. A private session bus, on which the accessibility bus's launcher (at-spi2-core's) is
# started and its registry woken before any program is timed, as a desktop session's are by then.
#   start_accessibility_bus FOLDER   starts them, with FOLDER as the runtime folder; sets
#                                    accessibility_bus to the environment (NAME=VALUE words) that
#                                    gives a program that session bus
#   stop_accessibility_bus           ends them
start_accessibility_bus() {
    local runtime="$1/runtime" said address
    mkdir -p -m 700 "$runtime"
    said="$(XDG_RUNTIME_DIR="$runtime" dbus-daemon --session --fork --print-address=1 --print-pid=1)"
    address="$(sed -n 1p <<< "$said")" session_bus="$(sed -n 2p <<< "$said")"
    accessibility_bus=(DBUS_SESSION_BUS_ADDRESS="$address" XDG_RUNTIME_DIR="$runtime")
    local bus
    bus="$(env "${accessibility_bus[@]}" dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')"
    dbus-send --bus="$bus" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
        org.a11y.atspi.Accessible.GetChildren > /dev/null
}

# The launcher, its bus and the registry end with the session bus.
stop_accessibility_bus() {
    [[ -n "${session_bus:-}" ]] && kill -TERM "$session_bus" 2> /dev/null || true
    session_bus=""
}

# A private X server with a window manager, for the run command and for the tests that drive a program
# on an X server of their own. Source this file.

# Runs a command every tenth of a second until it succeeds; fails once the given seconds have passed.
#   wait_for SECONDS COMMAND [ARGUMENT...]
wait_for() {
    local seconds="$1"; shift
    for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
    return 1
}

window_manager_is_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }

# The windows the window manager manages, one id a line.
client_windows() { xprop -root _NET_CLIENT_LIST 2> /dev/null | grep -o '0x[0-9a-f]*' || true; }

# The managed windows with this title (as _NET_WM_NAME or WM_NAME has it), one id a line. Needs a
# UTF-8 locale for titles beyond ASCII.
#   client_windows_titled TITLE
client_windows_titled() {
    local id
    for id in $(client_windows); do
        xprop -id "$id" _NET_WM_NAME WM_NAME 2> /dev/null | grep -qF "\"$1\"" && echo "$id"
    done
    return 0
}

# Starts Xvfb on the first free display from the given number on, and openbox on it, and waits until
# the window manager is ready. Sets DISPLAY, and xvfb and openbox to their process ids.
# Both get sessions of their own, so that Ctrl+C in a terminal does not end them under the program's
# feet, and are told to end when the shell that started them ends, even if it is killed.
#   start_private_display FIRST_NUMBER
start_private_display() {
    local number="$1"
    while [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]]; do number=$((number + 1)); done
    export DISPLAY=":$number"
    setsid setpriv --pdeathsig TERM Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset > /dev/null 2>&1 &
    xvfb=$!
    wait_for 20 xdpyinfo > /dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY"; return 1; }
    setsid setpriv --pdeathsig TERM openbox --sm-disable > /dev/null 2>&1 &
    openbox=$!
    wait_for 20 window_manager_is_ready || { echo "openbox did not start on $DISPLAY"; return 1; }
}

# Ends what start_private_display started; on TERM, Xvfb also removes its lock file and socket.
stop_private_display() {
    local pid
    for pid in ${openbox:-} ${xvfb:-}; do kill -TERM "$pid" 2> /dev/null && wait "$pid" 2> /dev/null || true; done
    openbox="" xvfb=""
}

#!/usr/bin/env bash
# The run command as a newcomer meets it: `bash scripts/run.sh` from a shell with no DISPLAY and a
# fresh home. It must show one window, undecorated by the window manager and closable through it,
# and leave no X server or window manager behind, whether the window is closed or Ctrl+C is pressed.
#   check-run-command.sh TOP_OF_THE_TREE
set -euo pipefail
tree="$1"
scratch="$(mktemp -d)"
. "$(dirname "$0")/../support/expected.sh"
. "$(dirname "$0")/../support/log-files.sh"
. "$(dirname "$0")/../../scripts/lib/private-display.sh"
script="" display=""
export LC_ALL=C.UTF-8 # xprop prints the title's em dash as it is only in a UTF-8 locale

cleanup() {
    [[ -n "$script" ]] && kill -KILL -- "-$script" 2> /dev/null && wait_for 10 display_is_gone
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() { echo "FAILED ($case): $*"; cat "$scratch/out-$case" 2> /dev/null || true; exit 1; }

# Starts the command in a process group of its own, as a terminal would, and waits for its window.
# A terminal's shell starts it with SIGINT at its default; a background job of this script would
# start with it ignored, and the script's Ctrl+C trap could not be set.
start() {
    mkdir -p "$scratch/home-$case"
    env -i --default-signal=INT PATH="$PATH" HOME="$scratch/home-$case" setsid bash "$tree/scripts/run.sh" > "$scratch/out-$case" 2>&1 &
    script=$!
    wait_for 300 grep -q 'private X server' "$scratch/out-$case" || fail "no private X server was announced"
    display="$(sed -n 's/.*private X server, \(:[0-9]*\)\..*/\1/p' "$scratch/out-$case")"
    export DISPLAY="$display"
    wait_for 30 client_is_shown || fail "no window on $display"
    # The lock file of the command's own server names that server's process.
    server_lock="/tmp/.X${display#:}-lock"
    server_pid="$(tr -dc 0-9 < "$server_lock" 2> /dev/null || true)"
}

client_is_shown() { [[ -n "$(client_windows_titled "$window_title")" ]]; }

# Nothing that the command started is left: no server answering on its display, not its server's
# lock file, and no process at all with the command's home in its environment (everything it starts
# inherits it, its X server too). What else on the machine has the same display number (a process of
# someone else's private display, another server's lock file in /tmp) is no concern of this check.
# What is still there is kept in $left, for the failure to say.
display_is_gone() {
    left="a server answering on $display"
    ! xdpyinfo -display "$display" > /dev/null 2>&1 || return 1
    left="its server's lock file $server_lock (process $server_pid)"
    [[ ! -e "$server_lock" || "$(tr -dc 0-9 < "$server_lock" 2> /dev/null)" != "$server_pid" ]] || return 1
    left="processes with its home: $(grep -lzx "HOME=$scratch/home-$case" /proc/[0-9]*/environ 2> /dev/null | tr '\n' ' ')"
    ! grep -qlzx "HOME=$scratch/home-$case" /proc/[0-9]*/environ 2> /dev/null
}

check_ended() {
    local expected_status="$1" status=0
    wait "$script" || status=$?
    script=""
    [[ "$status" == "$expected_status" ]] || fail "the command exited with $status, not $expected_status"
    local shutdown="$scratch/home-$case/.config/Velkor/shutdown.log"
    [[ "$(log_messages "$shutdown")" == "$shutdown_line" ]] || fail "shutdown.log: $(cat -A "$shutdown" 2>&1)"
    wait_for 10 display_is_gone || fail "something still runs on $display: $left"
    echo "ok ($case): exit $status, one shutdown line, nothing left on $display"
}

case="window manager close"
start
[[ "$(client_windows | wc -l)" == 1 ]] || fail "windows: $(client_windows)"
window="$(client_windows)"
xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '= 0, 0, 0, 0$' || fail "framed: $(xprop -id "$window" _NET_FRAME_EXTENTS)"
xprop -id "$window" WM_PROTOCOLS | grep -q 'WM_DELETE_WINDOW' || fail "$(xprop -id "$window" WM_PROTOCOLS)"
wmctrl -i -c "$window"
check_ended 0

case="Ctrl+C"
start
kill -INT -- "-$script"
check_ended 0

# Sourced, not run: a private X server with a window manager, for the run command, the benchmarks and
# the tests that drive a program on an X server of their own.

# Runs a command every tenth of a second until it succeeds; fails once the given seconds have passed.
#   wait_for SECONDS COMMAND [ARGUMENT...]
wait_for() {
    local seconds="$1"; shift
    for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
    return 1
}

# Openbox names its theme on the root window once it has loaded it, just before it manages windows.
# Its _NET_SUPPORTING_WM_CHECK comes earlier, and a window mapped in between is never managed (with
# the disk cache cold, as on a new machine, the two were tenths of a second apart).
window_manager_is_ready() { xprop -root _OB_THEME 2> /dev/null | grep -q '='; }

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

# Starts an X server, the command given with -displayfd added, on a display number it chooses itself,
# in a session of its own and told to end when the shell that started it ends; waits until it answers.
# Sets DISPLAY, and x_server to its process id.
#   start_x_server COMMAND [ARGUMENT...]
start_x_server() {
    local number_file
    number_file="$(mktemp)"
    setsid setpriv --pdeathsig TERM "$@" -displayfd 3 -nolisten tcp -noreset 3> "$number_file" > /dev/null 2>&1 &
    x_server=$!
    wait_for 20 test -s "$number_file" || { rm -f "$number_file"; echo "$1 did not start"; return 1; }
    export DISPLAY=":$(head -n 1 "$number_file")"
    rm -f "$number_file"
    wait_for 20 xdpyinfo > /dev/null 2>&1 || { echo "$1 did not answer on $DISPLAY"; return 1; }
}

# Starts Xvfb and then, unless told not to, openbox on it, and waits until each is ready. Both get
# sessions of their own, so that Ctrl+C in a terminal does not end them under the program's feet, and
# are told to end when the shell that started them ends, even if it is killed.
#   start_private_display [--no-window-manager]
start_private_display() {
    start_x_server Xvfb -screen 0 1280x1024x24 || return 1
    [[ "${1:-}" == --no-window-manager ]] && return 0
    start_window_manager
}

# Starts openbox on DISPLAY and waits until it is ready; sets openbox to its process id.
start_window_manager() {
    setsid setpriv --pdeathsig TERM openbox --sm-disable > /dev/null 2>&1 &
    openbox=$!
    wait_for 20 window_manager_is_ready || { echo "openbox did not start on $DISPLAY"; return 1; }
}

# Starts a settings daemon (xsettingsd) on the display, as GNOME, KDE and Xfce sessions have one:
# programs then read their settings from it instead of asking gsettings and dconf. With --theme-only
# it publishes only the theme's name; otherwise what a desktop's daemon publishes: the theme, the
# window scale (1) and the resolution (96 dpi, in 1024ths). Waits until it owns the settings
# selection; sets settings_daemon to its process id. stop_private_display ends it too.
#   start_settings_daemon [--theme-only]
start_settings_daemon() {
    local folder
    folder="$(mktemp -d)"
    printf 'Net/ThemeName "Adwaita"\n' > "$folder/config"
    [[ "${1:-}" == --theme-only ]] ||
        printf 'Gdk/WindowScalingFactor 1\nGdk/UnscaledDPI 98304\nXft/DPI 98304\n' >> "$folder/config"
    setsid setpriv --pdeathsig TERM xsettingsd -c "$folder/config" 2> "$folder/said" &
    settings_daemon=$!
    wait_for 20 grep -q 'Took ownership of selection' "$folder/said" || { rm -rf "$folder"; echo "xsettingsd did not start on $DISPLAY"; return 1; }
    rm -rf "$folder"
}

# Ends what start_private_display (or start_x_server) started; on TERM, the X server also removes its
# lock file and socket.
stop_private_display() {
    local pid
    for pid in ${settings_daemon:-} ${openbox:-} ${x_server:-}; do kill -TERM "$pid" 2> /dev/null && wait "$pid" 2> /dev/null || true; done
    settings_daemon="" openbox="" x_server=""
}

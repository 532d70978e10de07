#!/usr/bin/env bash
# Builds Velkor and starts it. Without a display it starts a private X server (with a window
# manager) for it and says how to look at the window; the server and window manager end with the
# script, however it ends (Ctrl+C ends Velkor the normal way, with its shutdown line).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dependencies.sh run
bash scripts/build.sh release --target Velkor

velkor="$PWD/build/app/Velkor_artefacts/Release/Velkor"
echo "Logs: ${XDG_CONFIG_HOME:-$HOME/.config}/Velkor (startup.log, stability.log, shutdown.log)"

if [[ -n "${DISPLAY:-}" ]]; then
    exec "$velkor" "$@"
fi

xvfb="" openbox="" program=""

stop_display() {
    # Xvfb removes its lock file and socket when it ends on a signal, not when it is killed outright.
    local pid
    for pid in $openbox $xvfb; do
        kill -TERM "$pid" 2> /dev/null && wait "$pid" 2> /dev/null || true
    done
}
trap stop_display EXIT

# Ctrl+C reaches the whole foreground process group, Velkor included, which ends normally on it; a
# signal sent to this script alone is passed on to Velkor as the same request.
end_program() {
    [[ -n "$program" ]] && kill -INT "$program" 2> /dev/null
    return 0
}
trap end_program INT TERM HUP

number=$((100 + RANDOM % 800))
while [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]]; do number=$((number + 1)); done
export DISPLAY=":$number"

# The server and the window manager get sessions of their own, so that Ctrl+C in this terminal does
# not end them under Velkor's feet, and are told to end when this script ends, even if it is killed.
setsid setpriv --pdeathsig TERM Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset > /dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo > /dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY"; exit 1; }

setsid setpriv --pdeathsig TERM openbox --sm-disable > /dev/null 2>&1 &
openbox=$!
# Ready once it has announced itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' || { echo "openbox did not start on $DISPLAY"; exit 1; }

echo "No DISPLAY was set: Velkor runs on a private X server, $DISPLAY."
echo "See it with: DISPLAY=$DISPLAY import -window root velkor.png    Stop it with Ctrl+C."

"$velkor" "$@" &
program=$!

# wait returns early when a signal arrives: go on waiting until Velkor itself has ended, then ask
# for its exit status, which the shell has kept.
while kill -0 "$program" 2> /dev/null; do wait "$program" || true; done
status=0
wait "$program" || status=$?
program=""
exit "$status"

#!/usr/bin/env bash
# Builds Velkor and starts it. Without a display it starts a private X server (with a window
# manager) for it and says how to look at the window; the server and window manager end with the
# script, however it ends (Ctrl+C ends Velkor the normal way, with its shutdown line).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dependencies.sh run
bash scripts/build.sh program

. scripts/lib/programs.sh
velkor="$PWD/$(program_in build Velkor)"
echo "Logs: ${XDG_CONFIG_HOME:-$HOME/.config}/Velkor (startup.log, stability.log, shutdown.log)"

if [[ -n "${DISPLAY:-}" ]]; then
    exec "$velkor" "$@"
fi

. scripts/lib/private-display.sh
program=""
trap stop_private_display EXIT

# Ctrl+C reaches the whole foreground process group. Velkor, a background job of a shell without
# job control, starts with SIGINT ignored and keeps it so, as it should: the script passes Ctrl+C,
# and any signal sent to it alone, on to Velkor as SIGTERM, the same request, which Velkor ends on
# normally. Before Velkor runs, the script just ends.
end_program() {
    [[ -n "$program" ]] || exit 130
    kill -TERM "$program" 2> /dev/null || true
}
trap end_program INT TERM HUP

start_private_display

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

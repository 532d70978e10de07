#!/usr/bin/env bash
# Builds Velkor and starts it. Without a display it starts a private X server (with a window
# manager) for it and says how to look at the window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dependencies.sh run
bash scripts/build.sh release --target Velkor

velkor="$PWD/build/app/Velkor_artefacts/Release/Velkor"
echo "Logs: ${XDG_CONFIG_HOME:-$HOME/.config}/Velkor (startup.log, stability.log, shutdown.log)"

if [[ -n "${DISPLAY:-}" ]]; then
    exec "$velkor" "$@"
fi

number=$((100 + RANDOM % 800))
while [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]]; do number=$((number + 1)); done
export DISPLAY=":$number"

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset > /dev/null 2>&1 &
xvfb=$!
trap 'kill "$openbox" "$xvfb" 2> /dev/null || true' EXIT
for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
openbox --sm-disable > /dev/null 2>&1 &
openbox=$!

echo "No DISPLAY was set: Velkor runs on a private X server, $DISPLAY."
echo "See it with: DISPLAY=$DISPLAY import -window root velkor.png    Stop it with Ctrl+C."
"$velkor" "$@"

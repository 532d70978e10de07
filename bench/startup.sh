#!/usr/bin/env bash
# Start-up and idle cost of Velkor against the baseline program, on a private Xvfb:
#   bench/startup.sh [runs, default 20]
# Builds the release preset first. Prints a Markdown table: medians, minima, maxima and ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20}"

bash scripts/build.sh release --target Velkor VelkorBaseline velkor_startup_probe > /dev/null

number=$((2000 + RANDOM % 1000))
while [[ -e /tmp/.X$number-lock ]]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset > /dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2> /dev/null || true' EXIT
for _ in $(seq 100); do DISPLAY=":$number" xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done

DISPLAY=":$number" build/bench/velkor_startup_probe "$runs" \
    build/app/Velkor_artefacts/Release/Velkor \
    build/bench/VelkorBaseline_artefacts/Release/VelkorBaseline

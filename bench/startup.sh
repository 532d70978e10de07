#!/usr/bin/env bash
# Start-up and idle cost of Velkor against the baseline program, on a private Xvfb:
#   bench/startup.sh [runs, default 20]
# Builds the release preset first. Prints a Markdown table: medians, minima, maxima and ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20}"

bash scripts/build.sh release --target Velkor VelkorBaseline velkor_startup_probe > /dev/null

. scripts/lib/private-display.sh
trap stop_private_display EXIT
start_private_display --no-window-manager

build/bench/velkor_startup_probe "$runs" \
    build/app/Velkor_artefacts/Release/Velkor \
    build/bench/VelkorBaseline_artefacts/Release/VelkorBaseline

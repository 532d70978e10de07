#!/usr/bin/env bash
# Start-up and idle cost of Velkor against the baseline program, on a private Xvfb, twice: without a
# settings daemon (the framework then asks gsettings for the theme and waits for it) and with one
# (xsettingsd, as desktop sessions have):
#   bench/startup.sh [runs, default 20] [another Velkor program...]
# Builds the release preset first. Prints a Markdown table each way: medians, minima, maxima, and
# each program's ratio to the baseline. The baseline with Velkor's pages in its window runs too, to
# tell what the pages cost from what the rest of Velkor's start costs. Another program, such as a
# copy of Velkor built from an earlier commit, is measured in the same turns, under the same
# conditions.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20}"
shift $(($# > 0 ? 1 : 0))

bash scripts/install-dependencies.sh
bash scripts/build.sh release --target Velkor VelkorPagesBaseline VelkorBaseline velkor_startup_probe > /dev/null

. scripts/lib/private-display.sh
trap stop_private_display EXIT

for way in "without a settings daemon" "with a settings daemon"; do
    start_private_display --no-window-manager
    [[ $way == with* ]] && start_settings_daemon
    echo "### $way"
    build/bench/velkor_startup_probe "$runs" build/app/Velkor_artefacts/Release/Velkor "$@" \
        build/bench/VelkorPagesBaseline_artefacts/Release/VelkorPagesBaseline \
        build/bench/VelkorBaseline_artefacts/Release/VelkorBaseline
    stop_private_display
done

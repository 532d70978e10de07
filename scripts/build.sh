#!/usr/bin/env bash
# Configures and builds Velkor and its tests with a preset from CMakePresets.json:
#   scripts/build.sh [program|release|sanitizers|windows-mingw] [more cmake --build arguments]
# Each configure preset has a folder of its own: release build/, sanitizers build-sanitizers/,
# windows-mingw build-windows/build/. program configures build/ as release does, so that the two
# never disagree on what the folder holds, and builds only the program (the run command).
# VELKOR_WARNINGS_AS_ERRORS=ON in the environment (the test command sets it) makes warnings in
# Velkor's own code errors; the build remembers the setting until it is given again.
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-release}"
shift $(($# > 0 ? 1 : 0))

configure_preset="$preset"
[[ $preset == program ]] && configure_preset=release
cmake --preset "$configure_preset" ${VELKOR_WARNINGS_AS_ERRORS:+"-DVELKOR_WARNINGS_AS_ERRORS=$VELKOR_WARNINGS_AS_ERRORS"} > /dev/null
cmake --build --preset "$preset" --parallel "$(nproc)" "$@"

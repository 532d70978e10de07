#!/usr/bin/env bash
# Configures and builds Velkor and its tests with a preset from CMakePresets.json:
#   scripts/build.sh [program|release|sanitizers|windows-mingw] [more cmake --build arguments]
# program (the program alone, what the run command builds) and release (with the tests and
# benchmarks) build into build/, sanitizers into build-sanitizers/, windows-mingw into build-windows/build/.
# VELKOR_WARNINGS_AS_ERRORS=ON in the environment (the test command sets it) makes warnings in
# Velkor's own code errors; the build remembers the setting until it is given again.
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-release}"
shift $(($# > 0 ? 1 : 0))

cmake --preset "$preset" ${VELKOR_WARNINGS_AS_ERRORS:+"-DVELKOR_WARNINGS_AS_ERRORS=$VELKOR_WARNINGS_AS_ERRORS"} > /dev/null
cmake --build --preset "$preset" --parallel "$(nproc)" "$@"

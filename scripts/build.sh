#!/usr/bin/env bash
# Configures and builds Velkor and its tests with a preset from CMakePresets.json:
#   scripts/build.sh [release|sanitizers] [more cmake --build arguments]
# release builds into build/, sanitizers into build-sanitizers/.
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-release}"
shift $(($# > 0 ? 1 : 0))

cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset" --parallel "$(nproc)" "$@"

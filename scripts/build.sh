#!/usr/bin/env bash
# Configures and builds Velkor (Release) and its tests in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON > /dev/null
cmake --build build --parallel "$(nproc)" "$@"

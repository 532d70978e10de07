#!/usr/bin/env bash
# Builds Velkor and runs every test: the unit tests, and the real program on private X servers that
# the tests start themselves.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dependencies.sh
bash scripts/build.sh

log=build/ctest-output.txt
set +e
(cd build && ctest --output-on-failure "$@") 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e

# The runner's summary, last, where CI reads it.
grep -E "tests passed" "$log" | tail -n 1
exit "$status"

#!/usr/bin/env bash
# Builds Velkor twice, in Release and with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, and runs every test against each: the unit and component tests, and
# the real program on private X servers that the tests start themselves.
#   scripts/test.sh [more ctest arguments, for both runs]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dependencies.sh

status=0
summaries=()

for preset in release sanitizers; do
    echo "=== $preset: build"
    bash scripts/build.sh "$preset"

    echo "=== $preset: tests"
    log="$(mktemp)"
    set +e
    ctest --preset "$preset" "$@" 2>&1 | tee "$log"
    result=${PIPESTATUS[0]}
    set -e
    ((result == 0)) || status=$result
    summaries+=("$(grep -E 'tests passed' "$log" | tail -n 1)")
    rm -f "$log"
done

# The runners' summaries, last, where CI reads them: Release first, the sanitizer build's last.
echo "Release build:"
echo "${summaries[0]}"
echo "Sanitizer build:"
echo "${summaries[1]}"
exit "$status"

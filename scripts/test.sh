#!/usr/bin/env bash
# Builds Velkor three times and runs every test against each build: Release and with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer on Linux (unit and component tests,
# the real program on private X servers that the tests start themselves, the Debian package), and
# Velkor.exe cross-compiled with MinGW-w64 (the Windows log and scan, its resources, and the
# end-to-end tests driving it under Wine).
#   scripts/test.sh [more ctest arguments, for both runs]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dependencies.sh

status=0
summaries=()

for preset in release windows-mingw sanitizers; do
    started=$SECONDS
    echo "=== $preset: build"
    if [[ "$preset" == windows-mingw ]]; then
        bash scripts/build-windows-deps.sh
        bash scripts/build.sh "$preset"
        bash scripts/prepare-wine.sh
    else
        bash scripts/build.sh "$preset"
    fi

    echo "=== $preset: built in $((SECONDS - started)) s; tests"
    started=$SECONDS
    log="$(mktemp)"
    set +e
    ctest --preset "$preset" "$@" 2>&1 | tee "$log"
    result=${PIPESTATUS[0]}
    set -e
    ((result == 0)) || status=$result
    echo "=== $preset: tests took $((SECONDS - started)) s"
    summaries+=("$(grep -E 'tests passed' "$log" | tail -n 1)")
    rm -f "$log"
done

# The runners' summaries, last, where CI reads them.
echo "Release build:"
echo "${summaries[0]}"
echo "Windows build under Wine:"
echo "${summaries[1]}"
echo "Sanitizer build:"
echo "${summaries[2]}"
exit "$status"

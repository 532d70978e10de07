#!/usr/bin/env bash
# Builds Velkor three times and runs every test against each build: Release and a checked build
# (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer and the framework's own assertions
# and leak detector) on Linux (unit and component tests,
# the real program on private X servers that the tests start themselves, the run command, the Debian
# package), and Velkor.exe cross-compiled with MinGW-w64 (the Windows log and scan, its resources,
# the end-to-end tests driving it under Wine, the installer and the zip); then builds the packages of
# the first two once more, from a copy of the tree elsewhere, and checks that they are the same bytes.
# A stage whose build fails is reported and the others still run; every stage's summary is printed
# at the end, and the command fails if any stage did.
#   scripts/test.sh [more ctest arguments, for every stage]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dependencies.sh

# Warnings in Velkor's own code fail the test command's builds (not a user's build from source).
export VELKOR_WARNINGS_AS_ERRORS=ON

status=0
declare -A summaries

build_stage() {
    case "$1" in
        windows-mingw)
            bash scripts/build-windows-deps.sh && bash scripts/build.sh "$1" ;;
        *)
            bash scripts/build.sh "$1" ;;
    esac
}

# Runs a stage's checks, shows what they print, and keeps their summary: the last line that matches
# PATTERN. A failure fails the test command.
#   run_checks STAGE WHAT PATTERN COMMAND [ARGUMENT...]
run_checks() {
    local stage="$1" what="$2" pattern="$3" started=$SECONDS log result=0
    shift 3
    log="$(mktemp)"
    "$@" 2>&1 | tee "$log" || result=${PIPESTATUS[0]}
    ((result == 0)) || status=1
    echo "=== $stage: $what took $((SECONDS - started)) s"
    summaries[$stage]="$(grep -E "$pattern" "$log" | tail -n 1 || echo "$1 exited with $result and printed no summary")"
    rm -f "$log"
}

# In this order: the Windows stage drives Velkor.exe with the release stage's end-to-end test program
# (VELKOR_LINUX_E2E_TESTS), and the reproducibility stage compares the packages of both.
for stage in release windows-mingw reproducible sanitizers; do
    if [[ "$stage" == reproducible ]]; then
        # The packages of the first two stages, built again from a copy of the tree in another folder.
        echo "=== reproducible: the packages built again elsewhere, and compared"
        run_checks reproducible "the second build and the comparison" "packages are the same bytes" \
            bash scripts/check-reproducible.sh
        continue
    fi

    started=$SECONDS
    echo "=== $stage: build"
    if ! build_stage "$stage"; then
        echo "=== $stage: the build failed after $((SECONDS - started)) s; its tests are not run"
        summaries[$stage]="the build failed; no tests run"
        status=1
        continue
    fi

    echo "=== $stage: built in $((SECONDS - started)) s; tests"
    run_checks "$stage" tests "tests passed" ctest --preset "$stage" "$@"
done

# The runners' summaries, last, where CI reads them.
echo "Release build:"
echo "${summaries[release]}"
echo "Windows build under Wine:"
echo "${summaries[windows-mingw]}"
echo "The same packages from a second build:"
echo "${summaries[reproducible]}"
echo "Sanitizer build:"
echo "${summaries[sanitizers]}"
exit "$status"

#!/bin/bash
# Checks the header of every patch in a framework-patches folder's series, as Debian's DEP-3 means
# its fields, and that each test a header names is one this build folder's test runner knows.
#   check-patch-headers.sh PATCHES_DIR BUILD_DIR
set -u
patches_dir=$1
build_dir=$2

# A parametrised test is listed with its value after its name ("Suite.Test/case  # GetParam() = 5").
known_tests=$(ctest --test-dir "$build_dir" -N | sed -n 's/^ *Test *#[0-9]*: //p' | sed 's/  # GetParam() = .*$//')
if [ -z "$known_tests" ]; then
    echo "ctest lists no tests in $build_dir" >&2
    exit 1
fi

# A patch of the framework's Windows code is shown by the Windows build's tests, which this build
# folder does not list: those are taken as tests/windows/CMakeLists.txt defines them.
known_tests+=$'\n'$(sed -n 's/^ *add_test (NAME \(windows\.[^ ]*\).*/\1/p' "$(dirname "$(readlink -f "$0")")/../windows/CMakeLists.txt")

problems=0
problem() { echo "$patch: $*" >&2; problems=$((problems + 1)); }

# The value of a header field (one line), empty when it is missing.
field() { sed -n "s/^$1:[[:space:]]*//p" <<<"$header" | head -n 1; }

while read -r patch; do
    case $patch in '' | '#'*) continue ;; esac

    # The header is everything before the diff (or before its "---" separator).
    header=$(sed '/^---/q' "$patches_dir/$patch" | sed '$d')

    for name in Description Author Forwarded Applies-To Test Last-Update; do
        [ -n "$(field "$name")" ] || problem "no $name field"
    done

    forwarded=$(field Forwarded)
    [[ -z $forwarded || $forwarded =~ ^(no|not-needed|yes|https?://[^[:space:]]+)$ ]] ||
        problem "Forwarded is \"$forwarded\": DEP-3 allows no, not-needed, yes or the address it was sent to"

    last_update=$(field Last-Update)
    [[ -z $last_update || ( $last_update =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ && $(date -d "$last_update" +%F 2>/dev/null) == "$last_update" ) ]] ||
        problem "Last-Update is \"$last_update\", not a date as YYYY-MM-DD"

    applies_to=$(field Applies-To)
    [[ -z $applies_to || $applies_to =~ ^JUCE\ [0-9]+\.[0-9]+\.[0-9]+(,\ [0-9]+\.[0-9]+\.[0-9]+)*$ ]] ||
        problem "Applies-To is \"$applies_to\", not \"JUCE\" and the versions it was reviewed against, separated by commas"

    IFS=, read -ra tests <<<"$(field Test)"
    for test in "${tests[@]}"; do
        test=$(echo "$test" | xargs)
        grep -qxF -- "$test" <<<"$known_tests" || problem "Test names \"$test\", which is no test of $build_dir"
    done
done <"$patches_dir/series"

if [ "$problems" -gt 0 ]; then
    echo "$problems problems in the headers of $patches_dir (see framework-patches/README.md)" >&2
    exit 1
fi
echo "the headers of $(grep -cv '^#\|^$' "$patches_dir/series") patches are whole and name tests that exist"

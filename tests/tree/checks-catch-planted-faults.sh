#!/bin/bash
# Each check of the tree, given the fault it is there to catch, fails and says what it found: a copy
# of the patches, a build folder or a source file with one fault planted in it.
#   checks-catch-planted-faults.sh SOURCE_DIR BUILD_DIR INSTALLED_MODULES_DIR
set -u
source_dir=$1
build_dir=$2
installed=$3
here=$(dirname "$(readlink -f "$0")")
version=$(sed -n 's/^Applies-To: JUCE \([0-9.]*\).*/\1/p' "$source_dir/framework-patches/0001-"*.patch)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A copy of the patches with sed's EXPRESSION applied to the first patch of the series.
patches_with() {
    rm -rf "$scratch/patches"
    cp -r "$source_dir/framework-patches" "$scratch/patches"
    sed -i "$1" "$scratch/patches/$(grep -m 1 -v '^#' "$scratch/patches/series")"
    echo "$scratch/patches"
}

headers_with() { bash "$here/check-patch-headers.sh" "$(patches_with "$1")" "$build_dir"; }
versions_with() { cmake -DPATCHES_DIR="$(patches_with "$1")" -DJUCE_VERSION="$2" -P "$source_dir/cmake/FrameworkPatchVersions.cmake"; }
# A build folder whose one object was compiled from juce_core.cpp in SOURCES_DIR with a header of HEADERS_DIR.
objects_from() {
    mkdir -p "$scratch/build/CMakeFiles/x.dir"
    printf 'x.cpp.o: %s/juce_core/juce_core.cpp %s/juce_core/juce_core.h\n' "$1" "$2" >"$scratch/build/CMakeFiles/x.dir/x.cpp.o.d"
    bash "$here/check-compiled-copy.sh" "$scratch/build" "$installed" "$scratch/copy"
}
# A tree of one C++ file, with the tree's .clang-format.
sources_with() {
    rm -rf "$scratch/tree" && mkdir -p "$scratch/tree/app"
    cp "$source_dir/.clang-format" "$scratch/tree/"
    printf '%b' "$1" > "$scratch/tree/app/Planted.cpp"
    bash "$here/check-format.sh" "$scratch/tree"
}

# what is planted | the check run on it | what its message must say
cases=(
    "a Test: name that no test has|headers_with 's/^Test: .*/Test: IdleWindow.NoSuchTest/'|\"IdleWindow.NoSuchTest\", which is no test"
    "a Forwarded value that DEP-3 does not know|headers_with 's/^Forwarded: .*/Forwarded: maybe/'|Forwarded is \"maybe\""
    "no Last-Update field|headers_with '/^Last-Update:/d'|no Last-Update field"
    "a Last-Update that is no date|headers_with 's/^Last-Update: .*/Last-Update: 2026-13-40/'|not a date"
    "an Applies-To without its framework's name|headers_with 's/^Applies-To: JUCE /Applies-To: /'|Applies-To is"
    "a framework version no patch was reviewed against|versions_with '' 99.1.2|not 99.1.2"
    "a patch without Applies-To|versions_with '/^Applies-To:/d' $version|not $version"
    "an object compiled from the installed framework|objects_from $scratch/copy $installed|the installed framework's"
    "no object compiled from the copy|objects_from $scratch/elsewhere $scratch/elsewhere|no object of"
    "a call without the space before its parenthesis|sources_with 'void f()\\n{\\n    g(1);\\n}\\n'|Not formatted"
    "a brace at the end of its line|sources_with 'void f() {\\n    g (1);\\n}\\n'|Not formatted"
)

failures=0
for c in "${cases[@]}"; do
    IFS='|' read -r planted check expected <<<"$c"
    output=$(eval "$check" 2>&1)
    status=$?
    if [ "$status" -eq 0 ] || ! grep -qF -- "$expected" <<<"$output"; then
        echo "FAILED: $planted: the check ended with $status and said:" >&2
        echo "$output" | sed 's/^/    /' >&2
        failures=$((failures + 1))
    else
        echo "caught: $planted"
    fi
done

[ "$failures" -eq 0 ] && echo "every planted fault was caught"
exit "$failures"

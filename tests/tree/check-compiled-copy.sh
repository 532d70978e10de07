#!/bin/bash
# Checks that what a build folder compiled took the framework's sources from the patched copy and
# never from where the framework is installed, by the dependency files the compiler wrote for each
# object: if the module targets stopped being pointed at the copy, the unpatched sources would
# otherwise build without a word.
#   check-compiled-copy.sh BUILD_DIR INSTALLED_MODULES_DIR COPY_MODULES_DIR
set -u
build_dir=$1
installed=$2
copy=$3

mapfile -t depfiles < <(find "$build_dir" -name '*.o.d' -o -name '*.obj.d')
if [ "${#depfiles[@]}" -eq 0 ]; then
    echo "no dependency files in $build_dir: nothing has been compiled there" >&2
    exit 1
fi

status=0
for depfile in "${depfiles[@]}"; do
    if grep -qF -- "$installed/" "$depfile"; then
        echo "${depfile#"$build_dir"/}: compiled with $(tr ' ' '\n' <"$depfile" | grep -F -m 1 -- "$installed/"), the installed framework's" >&2
        status=1
    fi
done

if ! grep -qlF -- "$copy/juce_core/juce_core.cpp" "${depfiles[@]}"; then
    echo "no object of $build_dir was compiled from $copy/juce_core/juce_core.cpp" >&2
    status=1
fi

[ "$status" -eq 0 ] && echo "the ${#depfiles[@]} objects of $build_dir use the framework's patched copy only"
exit "$status"

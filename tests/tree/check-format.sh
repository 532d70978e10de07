#!/bin/bash
# Checks that every C++ file of the tree is as .clang-format writes it, with the clang-format it is
# written for (another version formats some constructs differently).
#   check-format.sh SOURCE_DIR
set -u
source_dir=$1
formatter=clang-format-14

if ! command -v "$formatter" > /dev/null; then
    echo "$formatter is not installed (scripts/install-dependencies.sh installs it)" >&2
    exit 1
fi

cd "$source_dir" || exit 1
folders=()
for folder in account accessibility app atspi bench log scan tests ui; do
    [ -d "$folder" ] && folders+=("$folder")
done
mapfile -t files < <(find "${folders[@]}" -name '*.cpp' -o -name '*.h' | sort)
if [ "${#files[@]}" -eq 0 ]; then
    echo "no C++ files under $source_dir" >&2
    exit 1
fi

if ! "$formatter" --style=file --dry-run --Werror "${files[@]}"; then
    echo "Not formatted: run $formatter -i on the files named above (see CONTRIBUTING.md)" >&2
    exit 1
fi
echo "the ${#files[@]} C++ files are formatted"

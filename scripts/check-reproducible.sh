#!/usr/bin/env bash
# Builds Velkor's packages a second time, from a copy of this tree in another folder, and compares
# them byte for byte with the ones the test command's release and Windows stages made: the Debian
# package and its debug symbols, Velkor.exe, the installer and the zip. Both builds take the time
# they stand for from SOURCE_DATE_EPOCH when it is set, else from the changelog's latest entry.
#
# The second build runs where the file system differs from the first's in what packers read: it
# lists every folder in the reverse of the order the disk under it does (disorderfs; or, where FUSE
# cannot mount, a tmpfs, which lists in another order than the disks builds usually lie on), and
# with a umask that leaves files group-writable. A package that took its order or its modes from the
# file system shows here on any machine.
#   scripts/check-reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
top="$PWD"

copy="$(mktemp -d /tmp/velkor-second-build-XXXXXX)"
mkdir "$copy/tree" "$copy/elsewhere"

unmount_and_remove() {
    cd /
    if mountpoint -q "$copy/elsewhere"; then
        fusermount3 -u "$copy/elsewhere" 2> /dev/null || fusermount -u "$copy/elsewhere" 2> /dev/null || umount "$copy/elsewhere"
    fi
    rm -rf "$copy"
}
trap unmount_and_remove EXIT

# The tree as it stands (what git tracks and what it does not ignore), without any build folder.
git ls-files -z --cached --others --exclude-standard \
    | tar --null --ignore-failed-read -T - -cf - 2> /dev/null | tar -xf - -C "$copy/tree"

if disorderfs --reverse-dirents=yes --shuffle-dirents=no "$copy/tree" "$copy/elsewhere" > "$copy/disorderfs.log" 2>&1; then
    where="disorderfs, every folder listed in reverse"
elif mount -t tmpfs tmpfs "$copy/elsewhere" 2> /dev/null; then
    cp -a "$copy/tree/." "$copy/elsewhere/"
    where="a tmpfs (no FUSE here: $(tail -n 1 "$copy/disorderfs.log"))"
else
    echo "The second build needs a file system that lists folders differently: neither disorderfs ($(tail -n 1 "$copy/disorderfs.log")) nor a tmpfs could be mounted."
    exit 1
fi

umask 0002
cd "$copy/elsewhere"
started=$SECONDS
cmake --preset release -DBUILD_TESTING=OFF -DVELKOR_BENCHMARKS=OFF > "$copy/release.log"
cmake --build --preset release --parallel "$(nproc)" >> "$copy/release.log"
cpack --preset release >> "$copy/release.log"
cmake --preset windows-mingw -DBUILD_TESTING=OFF -DVELKOR_WINDOWS_DEPS="$top/build-windows/deps" > "$copy/windows.log"
cmake --build --preset windows-mingw --parallel "$(nproc)" >> "$copy/windows.log"
cpack --preset windows-mingw >> "$copy/windows.log"
echo "Second build, in $copy/elsewhere on $where, umask $(umask): $((SECONDS - started)) s"

. "$top/tests/support/expected.sh"
. "$top/scripts/lib/programs.sh"
architecture="$(dpkg --print-architecture)"
packages=(
    "build/${expected_command}_${expected_version}_${architecture}.deb"
    "build/${expected_command}-dbgsym_${expected_version}_${architecture}.ddeb"
    "$(program_in build-windows/build "$expected_name").exe"
    "build-windows/build/$expected_name-$expected_version-win64.exe"
    "build-windows/build/$expected_name-$expected_version-win64.zip"
)

same=0
for package in "${packages[@]}"; do
    first="$(sha256sum "$top/$package" 2> /dev/null | cut -d' ' -f1 || true)"
    second="$(sha256sum "$package" | cut -d' ' -f1)"
    if [[ -n "$first" && "$first" == "$second" ]]; then
        echo "same     $second  $package"
        same=$((same + 1))
    else
        echo "DIFFERS  ${first:-(missing)} / $second  $package"
    fi
done

build_time="${SOURCE_DATE_EPOCH:-}"
[[ -n "$build_time" ]] || build_time="$(dpkg-parsechangelog -l packaging/debian/changelog -STimestamp), the changelog's date"
echo "$same of ${#packages[@]} packages are the same bytes from both builds (SOURCE_DATE_EPOCH=$build_time)"
((same == ${#packages[@]}))

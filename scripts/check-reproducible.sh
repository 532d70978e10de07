#!/usr/bin/env bash
# Builds Velkor's packages a second time, from a copy of this tree in another folder, and compares
# them byte for byte with the ones the test command's release and Windows stages made: the Debian
# package and its debug symbols (both made by dpkg-buildpackage, as scripts/build-debian-package.sh
# makes them into build/), Velkor.exe, the installer and the zip. Both builds take the time they stand
# for from SOURCE_DATE_EPOCH when it is set, else from the changelog's latest entry.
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
. scripts/lib/tree-copy.sh
version="$(dpkg-parsechangelog -SVersion)"

# dpkg-buildpackage puts what it makes beside the tree it builds: into $copy.
copy="$(mktemp -d /tmp/velkor-second-build-XXXXXX)"
elsewhere="$copy/velkor-$version"
mkdir "$copy/tree" "$elsewhere"

unmount_and_remove() {
    cd /
    if mountpoint -q "$elsewhere"; then
        fusermount3 -u "$elsewhere" 2> /dev/null || fusermount -u "$elsewhere" 2> /dev/null || umount "$elsewhere"
    fi
    rm -rf "$copy"
}
trap unmount_and_remove EXIT

copy_tree "$copy/tree"

if disorderfs --reverse-dirents=yes --shuffle-dirents=no "$copy/tree" "$elsewhere" > "$copy/disorderfs.log" 2>&1; then
    where="disorderfs, every folder listed in reverse"
elif mount -t tmpfs tmpfs "$elsewhere" 2> /dev/null; then
    cp -a "$copy/tree/." "$elsewhere/"
    where="a tmpfs (no FUSE here: $(tail -n 1 "$copy/disorderfs.log"))"
else
    echo "The second build needs a file system that lists folders differently: neither disorderfs ($(tail -n 1 "$copy/disorderfs.log")) nor a tmpfs could be mounted."
    exit 1
fi

umask 0002
cd "$elsewhere"
started=$SECONDS
jobs=()
[[ "${DEB_BUILD_OPTIONS:-}" == *parallel=* ]] || jobs=("-j$(nproc)")
dpkg-buildpackage -us -uc "${jobs[@]}" > "$copy/release.log" 2>&1 || { tail -n 60 "$copy/release.log"; exit 1; }
cmake --preset windows-mingw -DBUILD_TESTING=OFF -DVELKOR_WINDOWS_DEPS="$top/build-windows/deps" > "$copy/windows.log"
cmake --build --preset windows-mingw --parallel "$(nproc)" >> "$copy/windows.log"
cpack --preset windows-mingw >> "$copy/windows.log"
echo "Second build, in $elsewhere on $where, umask $(umask): $((SECONDS - started)) s"

. "$top/tests/support/expected.sh"
. "$top/scripts/lib/programs.sh"
architecture="$(dpkg --print-architecture)"
# Each as the first build has it (in $top) and, after a "=", as the second has it (here), when not the same path.
packages=(
    "build/${expected_command}_${expected_version}_${architecture}.deb=../${expected_command}_${expected_version}_${architecture}.deb"
    "build/${expected_command}-dbgsym_${expected_version}_${architecture}.deb=../${expected_command}-dbgsym_${expected_version}_${architecture}.deb"
    "$(program_in build-windows/build "$expected_name").exe"
    "build-windows/build/$expected_name-$expected_version-win64.exe"
    "build-windows/build/$expected_name-$expected_version-win64.zip"
)

same=0
for pair in "${packages[@]}"; do
    package="${pair%%=*}"
    first="$(sha256sum "$top/$package" 2> /dev/null | cut -d' ' -f1 || true)"
    second="$(sha256sum "${pair#*=}" | cut -d' ' -f1)"
    if [[ -n "$first" && "$first" == "$second" ]]; then
        echo "same     $second  $package"
        same=$((same + 1))
    else
        echo "DIFFERS  ${first:-(missing)} / $second  $package"
    fi
done

build_time="${SOURCE_DATE_EPOCH:-}"
[[ -n "$build_time" ]] || build_time="$(dpkg-parsechangelog -STimestamp), the changelog's date"
echo "$same of ${#packages[@]} packages are the same bytes from both builds (SOURCE_DATE_EPOCH=$build_time)"
((same == ${#packages[@]}))

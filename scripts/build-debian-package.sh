#!/usr/bin/env bash
# Builds Velkor's source package and its Debian packages as Debian builds its own, with
# dpkg-buildpackage (debhelper, debian/ at the top of the tree), from a copy of the tree as it stands
# (no build folders), and puts what it makes into FOLDER (build/ by default): velkor_VERSION.dsc and
# .tar.xz, velkor_VERSION_ARCH.deb, velkor-dbgsym_VERSION_ARCH.deb, the .buildinfo and the .changes.
# It builds with as many jobs as the machine has processors, unless DEB_BUILD_OPTIONS says how many.
#   scripts/build-debian-package.sh [FOLDER]
set -euo pipefail
folder="$(realpath -m "${1:-build}")"
cd "$(dirname "$0")/.."
. scripts/lib/tree-copy.sh

version="$(dpkg-parsechangelog -SVersion)"
work="$(mktemp -d /tmp/velkor-debian-package-XXXXXX)"
trap 'rm -rf "$work"' EXIT
copy_tree "$work/velkor-$version"

jobs=()
[[ "${DEB_BUILD_OPTIONS:-}" == *parallel=* ]] || jobs=("-j$(nproc)")
started=$SECONDS
if ! (cd "$work/velkor-$version" && dpkg-buildpackage -us -uc "${jobs[@]}") > "$work/build.log" 2>&1; then
    tail -n 60 "$work/build.log"
    echo "dpkg-buildpackage failed; its whole output: $folder/velkor-debian-package.log"
    mkdir -p "$folder" && cp "$work/build.log" "$folder/velkor-debian-package.log"
    exit 1
fi
mkdir -p "$folder"
cp "$work/build.log" "$folder/velkor-debian-package.log"
made=("$work"/velkor*_"$version"*)
cp "${made[@]}" "$folder/"
echo "dpkg-buildpackage took $((SECONDS - started)) s; in $folder:"
for file in "${made[@]}"; do echo "  $(basename "$file")"; done

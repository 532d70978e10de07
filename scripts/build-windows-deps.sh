#!/usr/bin/env bash
# Builds static MinGW-w64 libpng and libjpeg from Debian's own sources into build-windows/deps
# (Debian ships MinGW zlib, but no MinGW libpng or libjpeg). Does nothing when they are there.
# The deb-src list it needs is private to the build tree; the system's apt settings stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

root="$PWD/build-windows"
deps="$root/deps"
work="$root/deps-work"
[[ -f "$deps/lib/libpng.a" && -f "$deps/lib/libjpeg.a" && -f "$deps/include/jpegint.h" ]] && exit 0

rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources.list.d" "$work/src"

# The same archives the system installs from, as source entries, from either format of apt's
# source lists; without the security archive when asked to.
shopt -s nullglob
write_source_entries() {
    local skip="${1:-}" file
    rm -f "$work"/apt/sources.list.d/*
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$file" ]] || continue
        sed -n 's/^deb \(.*\)$/deb-src \1/p' "$file" | { if [[ -n "$skip" ]]; then grep -v -- "$skip" || true; else cat; fi; }
    done > "$work/apt/sources.list"
    for file in /etc/apt/sources.list.d/*.sources; do
        awk -v skip="$skip" '
            BEGIN { RS = ""; ORS = "\n\n" }
            skip == "" || index($0, skip) == 0 { sub(/Types:[^\n]*/, "Types: deb-src"); print }
        ' "$file" > "$work/apt/sources.list.d/$(basename "$file")"
    done
    if ! grep -qs . "$work/apt/sources.list" "$work"/apt/sources.list.d/*.sources; then
        echo "No apt sources found in /etc/apt/sources.list or /etc/apt/sources.list.d/: cannot fetch the sources of libpng and libjpeg."
        exit 1
    fi
}

apt_options=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
             -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o "APT::Sandbox::User=root")
fetch_sources() { # package, then where apt's own messages go
    apt-get "${apt_options[@]}" update -qq > "$2" 2>&1 \
        && (cd "$work/src" && apt-get "${apt_options[@]}" source -qq "$1" >> "$2" 2>&1)
}

write_source_entries
for package in libpng1.6 libjpeg-turbo; do
    if ! fetch_sources "$package" "$work/apt-$package.log"; then
        # The security archive does not always keep the sources of the version it lists.
        echo "The security archive did not serve the sources of $package; using the release's sources instead."
        write_source_entries -security
        fetch_sources "$package" "$work/apt-$package.log" || { cat "$work/apt-$package.log"; exit 1; }
        write_source_entries
    fi
done

toolchain="$PWD/cmake/mingw-w64-x86_64.cmake"
common=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps")

jpeg_source="$(find "$work/src" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)"
cmake -S "$jpeg_source" -B "$work/jpeg" "${common[@]}" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF > /dev/null
cmake --build "$work/jpeg" --parallel "$(nproc)" --target jpeg-static > /dev/null
cmake --install "$work/jpeg" > /dev/null 2>&1 || true
mkdir -p "$deps/lib" "$deps/include"
cp "$work/jpeg/libjpeg.a" "$deps/lib/libjpeg.a"
cp "$jpeg_source"/{jpeglib.h,jmorecfg.h,jerror.h,jpegint.h} "$work/jpeg/jconfig.h" "$deps/include/"
# jconfig.h skips its "typedef unsigned char boolean" when <rpcndr.h> has declared the same type
# globally; the framework includes jpeglib.h inside a namespace of its own and needs the name there.
# Redeclaring the same typedef is harmless, so the guard goes.
sed -i 's|^#ifndef __RPCNDR_H__ .*$|#if 1 /* boolean: declared in every scope that includes this */|' "$deps/include/jconfig.h"

png_source="$(find "$work/src" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)"
cmake -S "$png_source" -B "$work/png" "${common[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF > /dev/null
cmake --build "$work/png" --parallel "$(nproc)" > /dev/null
cmake --install "$work/png" > /dev/null
[[ -f "$deps/lib/libpng.a" ]] || cp "$deps"/lib/libpng16*.a "$deps/lib/libpng.a"

rm -rf "$work"
echo "Built MinGW libpng and libjpeg into $deps"

#!/bin/sh
# The package holds the program, its desktop entry, manual page, AppStream metadata, copyright and
# changelog (whose latest entry is this version) where a desktop and Debian expect them, every file
# at the build's time, depends on the libraries the program links and on the X libraries it loads,
# and recommends the ones it uses when present.
#   check-package.sh PACKAGE BUILD_TIME (seconds since 1970)
set -eu
. "$(dirname "$0")/../support/expected.sh"
package="$1"
build_time="$(TZ=UTC date -d "@$2" '+%F %T')"

contents="$(dpkg-deb -c "$package")"
for path in "./usr/bin/$expected_command" "./usr/share/applications/$expected_command.desktop" \
            "./usr/share/doc/$expected_command/copyright" "./usr/share/doc/$expected_command/changelog.gz" \
            "./usr/share/man/man1/$expected_command.1.gz" "./usr/share/metainfo/$expected_appstream_id.metainfo.xml"; do
    echo "$contents" | grep -q " $path\$" || { echo "missing from the package: $path"; exit 1; }
done

echo "$contents" | grep -q -- "-rwxr-xr-x .* ./usr/bin/$expected_command\$" || { echo "$expected_command is not executable"; exit 1; }

other_times="$(dpkg-deb --fsys-tarfile "$package" | TZ=UTC tar -tv --full-time -f - | grep -v " $build_time " || true)"
[ -z "$other_times" ] || { echo "not at the build's time, $build_time:"; echo "$other_times"; exit 1; }

depends="$(dpkg-deb -f "$package" Depends)"
echo "Depends: $depends"
for library in libc6 libstdc++6 libfreetype6 libpng16-16 libjpeg62-turbo libx11-6 libxext6; do
    echo "$depends" | grep -q "$library" || { echo "no dependency on $library"; exit 1; }
done

recommends="$(dpkg-deb -f "$package" Recommends)"
echo "Recommends: $recommends"
for library in libxcursor1 libxinerama1 libxrender1 libxrandr2 libxss1 libdbus-1-3; do
    echo "$recommends" | grep -q "$library" || { echo "does not recommend $library"; exit 1; }
done

[ "$(dpkg-deb -f "$package" Package)" = "$expected_command" ] || { echo "Package: $(dpkg-deb -f "$package" Package)"; exit 1; }
[ "$(dpkg-deb -f "$package" Version)" = "$expected_version" ] || { echo "Version: $(dpkg-deb -f "$package" Version)"; exit 1; }

changelog_version="$(dpkg-deb --fsys-tarfile "$package" | tar -xOf - "./usr/share/doc/$expected_command/changelog.gz" \
                     | gzip -dc | sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p')"
[ "$changelog_version" = "$expected_version" ] || { echo "the changelog's latest entry is $changelog_version, not $expected_version"; exit 1; }

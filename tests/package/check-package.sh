#!/bin/sh
# The package holds the program, its desktop entry and its license where a desktop expects them,
# and depends on the libraries the program links.
set -eu
package="$1"

contents="$(dpkg-deb -c "$package")"
for path in ./usr/bin/velkor ./usr/share/applications/velkor.desktop \
            ./usr/share/doc/velkor/copyright ./usr/share/doc/velkor/LICENSE; do
    echo "$contents" | grep -q " $path\$" || { echo "missing from the package: $path"; exit 1; }
done

echo "$contents" | grep -q -- "-rwxr-xr-x .* ./usr/bin/velkor\$" || { echo "velkor is not executable"; exit 1; }

depends="$(dpkg-deb -f "$package" Depends)"
echo "Depends: $depends"
for library in libc6 libstdc++6 libfreetype6 libpng16-16 libjpeg62-turbo; do
    echo "$depends" | grep -q "$library" || { echo "no dependency on $library"; exit 1; }
done

[ "$(dpkg-deb -f "$package" Package)" = velkor ] && [ "$(dpkg-deb -f "$package" Version)" = 0.6.7.11 ]

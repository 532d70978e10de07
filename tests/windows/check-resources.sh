#!/bin/sh
# Velkor.exe carries exactly one version block and one manifest, ours, and no icon.
set -eu
. "$(dirname "$0")/../support/expected.sh"
resources="$(x86_64-w64-mingw32-windres -i "$1" -O rc)"
version_numbers="$(echo "$expected_version" | sed 's/\./, /g')"

expect() {
    count="$(printf '%s\n' "$resources" | grep -c -- "$1" || true)"
    [ "$count" = "$2" ] || { echo "expected $2 of: $1 (found $count)"; printf '%s\n' "$resources"; exit 1; }
}

expect 'VERSIONINFO' 1
expect "FILEVERSION $version_numbers" 1
expect "PRODUCTVERSION $version_numbers" 1
expect 'BLOCK "040904E4"' 1
expect "VALUE \"CompanyName\", \"$expected_company\"" 1
expect "VALUE \"FileDescription\", \"$expected_name\"" 1
expect "VALUE \"FileVersion\", \"$expected_version\"" 1
expect "VALUE \"ProductName\", \"$expected_name\"" 1
expect "VALUE \"ProductVersion\", \"$expected_version\"" 1
expect 'VALUE "Translation", 0x409, 1252' 1
expect 'RT_MANIFEST' 1
expect 'requestedExecutionLevel level=""asInvoker"" uiAccess=""false""' 1
expect 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""' 1
expect 'ICON' 0
echo "one version block, one manifest, no icon"

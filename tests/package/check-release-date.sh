#!/usr/bin/env bash
# The build's release date and time (cmake/ReleaseDate.cmake, CMake arithmetic) are what Debian's own
# tools read from a changelog's latest entry: dpkg-parsechangelog's Timestamp, and its date as
# written. For this tree's changelog, and for dates where the calendar arithmetic can go wrong (leap
# days, century years, the first day, time zones either side, one-digit days).
#   check-release-date.sh TOP_OF_THE_TREE
set -euo pipefail
tree="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/debian"

dates=(
    "$(sed -n 's/^ -- .*>  //p' "$tree/debian/changelog" | head -n 1)"
    "Thu, 01 Jan 1970 00:00:00 +0000"
    "Tue, 29 Feb 2000 23:59:59 +0000"
    "Wed, 01 Mar 2000 00:00:00 +0000"
    "Mon, 01 Mar 2100 12:00:00 +0000"
    "Sat, 1 Mar 2025 01:02:03 -0800"
    "Sun, 29 Feb 2032 23:59:59 +0530"
    "Fri, 31 Dec 2099 08:09:07 -0000"
)

cat > "$scratch/print.cmake" <<SCRIPT
set (PROJECT_SOURCE_DIR "$scratch")
include ("$tree/cmake/ReleaseDate.cmake")
message ("\${VELKOR_RELEASE_DATE} \${VELKOR_RELEASE_EPOCH}")
SCRIPT

failures=0
for date in "${dates[@]}"; do
    printf 'velkor (1.0) unstable; urgency=medium\n\n  * An entry.\n\n -- Someone <someone@example.org>  %s\n' "$date" \
        > "$scratch/debian/changelog"
    expected="$(date -d "$(echo "$date" | awk '{ print $2, $3, $4 }')" +%F) $(dpkg-parsechangelog -l "$scratch/debian/changelog" -STimestamp)"
    computed="$(cmake -P "$scratch/print.cmake" 2>&1)"
    if [[ "$computed" == "$expected" ]]; then
        echo "same      $computed  $date"
    else
        echo "DIFFERS   $computed, dpkg-parsechangelog: $expected  $date"
        failures=$((failures + 1))
    fi
done
((failures == 0))

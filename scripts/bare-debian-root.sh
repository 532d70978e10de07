#!/usr/bin/env bash
# Makes a bare root of this machine's Debian release (debootstrap --variant=minbase: only what is
# essential) in FOLDER, from the mirror this machine installs its own release from. Does nothing
# when FOLDER already holds a finished one, so that a root is fetched once and reused.
#   scripts/bare-debian-root.sh FOLDER
set -euo pipefail
folder="$1"
[[ -f "$folder/.complete" ]] && exit 0

. /etc/os-release
mirror="$(apt-cache policy | awk -v suite="$VERSION_CODENAME/main" '$3 == suite { print $2; exit }')"
[[ -n "$mirror" ]] || { echo "No apt source of $VERSION_CODENAME main on this machine to make a bare root from."; exit 1; }

rm -rf "$folder"
mkdir -p "$(dirname "$folder")"
echo "Making a bare $PRETTY_NAME root in $folder from $mirror"
debootstrap --variant=minbase "$VERSION_CODENAME" "$folder" "$mirror" > "$folder.log" 2>&1 || { tail -n 20 "$folder.log"; exit 1; }
touch "$folder/.complete"

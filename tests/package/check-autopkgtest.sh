#!/usr/bin/env bash
# The package's own autopkgtest (debian/tests/) as Debian's CI runs it: autopkgtest on the .changes,
# which installs the package and the test's dependencies with apt and runs the test, here in a bare
# Debian root (scripts/lib/bare-debian-root.sh, through an overlay so that it stays bare) reached
# with autopkgtest's chroot virtualisation.
#   check-autopkgtest.sh PACKAGE.changes
set -euo pipefail
. "$(dirname "$0")/../../scripts/lib/bare-debian-root.sh"
changes="$(realpath "$1")"

enter_own_mount_namespace "$@"

scratch="$(mktemp -d)"
cleanup() {
    umount -R "$scratch/root" 2> /dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

mount_bare_root "$scratch"
in_bare_root "$scratch/root" apt-get update -qq
status=0
autopkgtest --output-dir "$scratch/results" "$changes" -- chroot "$scratch/root" || status=$?
echo "autopkgtest ended with $status"
exit "$status"

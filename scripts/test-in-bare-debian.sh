#!/usr/bin/env bash
# Runs the README's test command as a newcomer on the barest Debian would: in a minimal root of this
# machine's release (made once, in build-bare/debian, and used through an overlay so that it stays
# bare) with only git added, from a fresh clone of this repository's committed HEAD, as root.
# Shows that scripts/install-dependencies.sh installs everything the build and the tests call.
#   scripts/test-in-bare-debian.sh [more ctest arguments]
set -euo pipefail
. "$(dirname "$0")/lib/bare-debian-root.sh"
enter_own_mount_namespace "$@"
cd "$(dirname "$0")/.."

work="$PWD/build-bare/run"
root="$work/root"
rm -rf "$work"
mount_bare_root "$work"
mkdir -p "$root/mnt/origin"
mount --bind -o ro "$PWD" "$root/mnt/origin"

started=$SECONDS
in_bare_root "$root" CI=true bash -c '
        set -euo pipefail
        apt-get update -qq && apt-get install -y -qq --no-install-recommends git > /dev/null
        git config --global --add safe.directory "*"
        git clone -q /mnt/origin /root/velkor
        cd /root/velkor
        bash scripts/test.sh "$@"' bash "$@"
echo "The test command passed in the bare root in $((SECONDS - started)) s."

#!/usr/bin/env bash
# The Debian package as a user of a bare system meets it: installed with apt into a minimal Debian
# root (debootstrap --variant=minbase, kept in build-bare/debian so that later runs do not fetch it
# again, and used through an overlay so it stays as made), then /usr/bin/velkor started in that root against an
# X server of the test's own: its window shows, a close writes its shutdown line, it exits 0. Then,
# with libXext taken away, it says which library it lacks.
#   check-in-bare-debian.sh PACKAGE.deb
set -euo pipefail
. "$(dirname "$0")/../support/expected.sh"
. "$(dirname "$0")/../support/log-files.sh"
. "$(dirname "$0")/../../scripts/lib/private-display.sh"
. "$(dirname "$0")/../../scripts/lib/bare-debian-root.sh"
package="$(realpath "$1")"

enter_own_mount_namespace "$@"

scratch="$(mktemp -d)"
root="$scratch/root" velkor=""
cleanup() {
    [[ -n "$velkor" ]] && kill -TERM "$velkor" 2> /dev/null && wait "$velkor" 2> /dev/null
    stop_private_display
    umount -R "$root" 2> /dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

mount_bare_root "$scratch"
cp "$package" "$root/tmp/"
in_root() { in_bare_root "$root" "$@"; }

started=$SECONDS
in_root apt-get update -qq
in_root apt-get install -y -qq "/tmp/$(basename "$package")" > "$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; exit 1; }
echo "Installed with apt in $((SECONDS - started)) s: $(in_root dpkg-query -W -f='${Package} ${Version}' "$expected_command")"

# An X server and window manager of the test's own, reached from inside the root through the
# server's abstract socket.
start_private_display
display="$DISPLAY"

logs="$root/root/.config/Velkor"
messages() { log_messages "$logs/$1"; }
shown() { [[ -n "$(client_windows)" ]]; }

in_root DISPLAY="$display" "/usr/bin/$expected_command" 2> "$scratch/stderr" &
velkor=$!
wait_for 30 shown || { echo "no window; velkor said: $(cat "$scratch/stderr")"; exit 1; }
window="$(client_windows)"
echo "Window: $(xprop -id "$window" WM_NAME)"
wmctrl -i -c "$window"
status=0
wait "$velkor" || status=$?
velkor=""
[[ "$status" == 0 ]] || { echo "velkor exited with $status: $(cat "$scratch/stderr")"; exit 1; }
[[ "$(messages shutdown.log)" == "$shutdown_line" ]] || { echo "shutdown.log: $(messages shutdown.log)"; exit 1; }
echo "Closed: exit 0, one shutdown line"

# Without libXext (removed behind apt's back) the program says what it lacks, and still ends normally.
in_root dpkg --remove --force-depends libxext6 > /dev/null 2>&1
status=0
in_root DISPLAY="$display" "/usr/bin/$expected_command" 2> "$scratch/stderr" || status=$?
grep -q "libXext.so.6" "$scratch/stderr" || { echo "stderr does not name libXext.so.6: $(cat "$scratch/stderr")"; exit 1; }
[[ "$status" == 1 ]] || { echo "exit $status without libXext"; exit 1; }
[[ "$(messages shutdown.log | wc -l)" == 2 ]] || { echo "shutdown.log: $(messages shutdown.log)"; exit 1; }
echo "Without libXext: exit 1, said: $(cat "$scratch/stderr")"

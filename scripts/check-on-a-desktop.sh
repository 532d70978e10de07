#!/usr/bin/env bash
# Runs the end-to-end tests on a machine set up as a contributor's desktop is, and checks that they
# touch none of it: an X server on :0 (DISPLAY), a session bus (DBUS_SESSION_BUS_ADDRESS), an
# accessibility bus (AT_SPI_BUS_ADDRESS, and AT_SPI_BUS on the root window, where screen readers
# look), a runtime folder (XDG_RUNTIME_DIR) and a home (HOME). It all runs in private network and
# mount namespaces, with an empty /tmp/.X11-unix, so that whatever X servers the machine has are
# neither reached nor in the way of this one on :0. Needs root, `ip` (iproute2) and the release build.
#   scripts/check-on-a-desktop.sh [CTEST ARGUMENTS...]   (default: -L e2e -j4)
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" != --inside ]]; then
    [[ $(id -u) == 0 ]] || { echo "check-on-a-desktop: needs root (private namespaces)" >&2; exit 1; }
    [[ -x build/tests/e2e/velkor_e2e_tests ]] || { echo "check-on-a-desktop: build the release preset first" >&2; exit 1; }
    exec unshare --net --mount --propagation private -- "$0" --inside "$@"
fi
shift
(($#)) || set -- -L e2e -j4
# A desktop has its loopback interface up, and the tests' X servers on TCP need it; a new network
# namespace starts with it down.
ip link set lo up

mkdir -p /tmp/.X11-unix
mount -t tmpfs -o mode=1777 desktop-displays /tmp/.X11-unix

desktop="$(mktemp -d /tmp/velkor-desktop-XXXXXX)"
pids=()
cleanup() {
    ((${#pids[@]})) && kill "${pids[@]}" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$desktop"
}
trap cleanup EXIT
mkdir -p "$desktop/home" "$desktop/runtime" "$desktop/buses"
chmod 700 "$desktop/runtime"
echo "the desktop's own" > "$desktop/home/.profile"

# The desktop's X server, which logs every client that connects to it.
Xvfb :0 -nolisten tcp -noreset -audit 4 2> "$desktop/x.log" &
pids+=($!)
for _ in $(seq 100); do xdpyinfo -display :0 > /dev/null 2>&1 && break; sleep 0.1; done

# The session and accessibility buses, each watched for every connection made to it.
bus() { # name
    dbus-daemon --session --nofork --address="unix:path=$desktop/buses/$1" --print-address=1 > /dev/null &
    pids+=($!)
    for _ in $(seq 100); do [[ -S "$desktop/buses/$1" ]] && break; sleep 0.1; done
    dbus-monitor --address "unix:path=$desktop/buses/$1" "type='signal',member='NameOwnerChanged'" > "$desktop/$1.log" 2>&1 &
    pids+=($!)
}
bus session
bus accessibility
xprop -display :0 -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "unix:path=$desktop/buses/accessibility"
sleep 1

connections() { grep -c "connected from" "$desktop/x.log" || true; }
joins() { grep -c '^   string ":' "$desktop/$1.log" || true; }
x_before=$(connections)
session_before=$(joins session)
accessibility_before=$(joins accessibility)
listing() { find "$desktop/runtime" "$desktop/home" -printf '%p %s %T@\n' | sort; }
listing > "$desktop/listing-before"

status=0
env DISPLAY=:0 XDG_RUNTIME_DIR="$desktop/runtime" HOME="$desktop/home" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$desktop/buses/session" \
    AT_SPI_BUS_ADDRESS="unix:path=$desktop/buses/accessibility" \
    ctest --test-dir build --output-on-failure "$@" || status=$?

sleep 1
problems=()
(($(connections) == x_before)) || problems+=("$(($(connections) - x_before)) client(s) connected to the desktop's X server on :0")
(($(joins session) == session_before)) || problems+=("the desktop's session bus gained connections")
(($(joins accessibility) == accessibility_before)) || problems+=("the desktop's accessibility bus gained connections")
listing > "$desktop/listing-after"
cmp -s "$desktop/listing-before" "$desktop/listing-after" ||
    problems+=("the desktop's runtime folder or home changed: $(diff "$desktop/listing-before" "$desktop/listing-after" | grep '^[<>]' | tr '\n' ' ')")
[[ "$(xprop -display :0 -root AT_SPI_BUS)" == *"$desktop/buses/accessibility"* ]] || problems+=("AT_SPI_BUS on :0 changed")

if ((${#problems[@]})); then
    printf 'check-on-a-desktop: %s\n' "${problems[@]}" >&2
    grep "connected from" "$desktop/x.log" | tail -n +"$((x_before + 1))" >&2 || true
    exit 1
fi
echo "check-on-a-desktop: the tests touched nothing of the desktop (ctest exit status $status)"
exit "$status"

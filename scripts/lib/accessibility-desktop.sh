#!/usr/bin/env bash
# What a desktop session gives screen readers, for a test or a benchmark: a private session bus, on
# which a request for the accessibility bus starts at-spi2-core's bus launcher, its bus and its
# registry. Runs until its process group is ended (SIGTERM), which ends all of them.
#   accessibility-desktop.sh FOLDER [--awake]
# FOLDER/runtime (made private) is the session's runtime folder (XDG_RUNTIME_DIR), where the
# launcher keeps its socket. The first line printed is the session bus's address, once it listens;
# with --awake only once the launcher and the registry run, as they do by the time a desktop user
# starts a program.
set -euo pipefail

runtime="$1/runtime"
mkdir -p -m 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"

if [[ ${2:-} != --awake ]]; then
    exec dbus-daemon --session --nofork --print-address=1
fi

exec {said}< <(dbus-daemon --session --nofork --print-address=1)
read -r address <&"$said"
accessibility_bus="$(DBUS_SESSION_BUS_ADDRESS="$address" dbus-send --session --print-reply=literal --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')"
dbus-send --bus="$accessibility_bus" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
    org.a11y.atspi.Accessible.GetChildren > /dev/null
echo "$address"
wait

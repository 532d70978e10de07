#!/usr/bin/env bash
# Runs a command with a private X server and window manager (DISPLAY set to it), in a Wine session
# of the prefix WINEPREFIX that starts on that display: one started without a display shows no
# windows, and every program that joins it gets none. The session ends with the command.
#   on-a-display.sh COMMAND [ARGUMENT...]
set -uo pipefail
. "$(dirname "$0")/../../../scripts/lib/private-display.sh"
start_private_display || exit 1

wineserver -k 2> /dev/null
wineserver -w
"$@"
status=$?
wineserver -k 2> /dev/null
wineserver -w
exit "$status"

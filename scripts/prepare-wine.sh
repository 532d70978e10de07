#!/usr/bin/env bash
# Makes the Wine prefix of the Windows tests and records where its %APPDATA% is, as Wine says, not as
# a user name would guess. The Windows tests run it first themselves, with their prefix (the CMake
# setting VELKOR_WINEPREFIX, build-windows/wineprefix by default).
#   scripts/prepare-wine.sh PREFIX
set -euo pipefail
[[ $# == 1 && "$1" == /* ]] || { echo "usage: scripts/prepare-wine.sh ABSOLUTE-PREFIX-FOLDER"; exit 2; }
. "$(dirname "$0")/lib/wine-settings.sh"
export WINEPREFIX="$1"
mkdir -p "$(dirname "$WINEPREFIX")"

# wineboot's exit status is not a reliable verdict (it can report failure for a prefix it did make):
# the registry file on disk is. One more try before giving up.
for attempt in 1 2; do
    [[ -f "$WINEPREFIX/system.reg" ]] && break
    echo "Creating the Wine prefix $WINEPREFIX (attempt $attempt)"
    env -u DISPLAY wineboot -i > "$WINEPREFIX.wineboot.log" 2>&1 || echo "wineboot said $?; see $WINEPREFIX.wineboot.log"
    wineserver -w || true
done
[[ -f "$WINEPREFIX/system.reg" ]] || { echo "no Wine prefix"; cat "$WINEPREFIX.wineboot.log"; exit 1; }

# An absolute folder inside the prefix, or nothing: the tests delete and relink what this names.
appdata_is_sound() { [[ "$1" == "$WINEPREFIX"/?* && "$1" != *..* ]]; }

appdata="$(cat "$WINEPREFIX/velkor-appdata-path" 2> /dev/null || true)"
if ! appdata_is_sound "$appdata"; then
    windows_path="$(env -u DISPLAY wine cmd /c 'echo %APPDATA%' 2> /dev/null | tr -d '\r')"
    appdata="$(env -u DISPLAY winepath -u "$windows_path" 2> /dev/null || true)"
    appdata="${appdata%/}"
    appdata_is_sound "$appdata" || { echo "Wine named no usable %APPDATA% ('$windows_path' -> '$appdata')"; exit 1; }
    printf '%s\n' "$appdata" > "$WINEPREFIX/velkor-appdata-path"
fi

# The end-to-end run points %APPDATA% at each test's home; the unit tests want a folder of their own.
if [[ -L "$appdata" || ! -d "$appdata" ]]; then
    rm -f "$appdata"
    mkdir -p "$appdata"
fi
# Let the display-less session of the commands above end before anything else uses the prefix.
wineserver -w
echo "Wine prefix ready; %APPDATA% is $appdata"

#!/usr/bin/env bash
# Makes the Wine prefix of the Windows tests (build-windows/wineprefix) and records where its
# %APPDATA% is, as Wine says, not as a user name would guess.
set -euo pipefail
cd "$(dirname "$0")/.."

export WINEPREFIX="$PWD/build-windows/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    echo "Creating the Wine prefix $WINEPREFIX"
    env -u DISPLAY wineboot -i > /dev/null 2>&1
    wineserver -w
fi

if [[ ! -f "$WINEPREFIX/velkor-appdata-path" ]]; then
    windows_path="$(env -u DISPLAY wine cmd /c 'echo %APPDATA%' 2> /dev/null | tr -d '\r')"
    env -u DISPLAY winepath -u "$windows_path" 2> /dev/null > "$WINEPREFIX/velkor-appdata-path"
fi

# The end-to-end run points %APPDATA% at each test's home; the unit tests want a folder of their own.
appdata="$(cat "$WINEPREFIX/velkor-appdata-path")"
if [[ -L "$appdata" || ! -d "$appdata" ]]; then
    rm -f "$appdata"
    mkdir -p "$appdata"
fi
# One server for the whole test run instead of one per test program; it goes a minute after the last.
wineserver -p 60
echo "Wine prefix ready; %APPDATA% is $appdata"

#!/usr/bin/env bash
# The Windows installer and zip as a user meets them, under Wine in a prefix of this test's own:
# a silent install puts the program, its shortcut and its uninstall entry in place; the installed
# program starts and logs (and finds a scanner beside it); installing again over it is clean; the
# uninstaller removes everything the installer made and leaves the logs as they were; the zip's
# program runs from any folder.
#   check-installer.sh INSTALLER.exe PORTABLE.zip SCRATCH
set -euo pipefail
installer="$(realpath "$1")"
zip="$(realpath "$2")"
scratch="$3"
. "$(dirname "$0")/../support/expected.sh"
. "$(dirname "$0")/../support/log-files.sh"
. "$(dirname "$0")/../../scripts/lib/private-display.sh"

rm -rf "$scratch"
mkdir -p "$scratch"
. "$(dirname "$0")/../../scripts/lib/wine-settings.sh"
# No menu entries or file associations on this machine for what the installer adds to the prefix.
export WINEPREFIX="$scratch/prefix" WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
export LC_ALL=C.UTF-8 # xprop prints the title's em dash as it is only in a UTF-8 locale
program=""

cleanup() {
    [[ -n "$program" ]] && kill -KILL "$program" 2> /dev/null
    wineserver -k 2> /dev/null || true
    stop_private_display
}
trap cleanup EXIT

fail() { echo "FAILED: $*"; exit 1; }

# A display first: a Wine session begun without one cannot show windows later.
start_private_display

started=$SECONDS
wineboot -i > "$scratch/wineboot.log" 2>&1 || true
wineserver -w
[[ -f "$WINEPREFIX/system.reg" ]] || { cat "$scratch/wineboot.log"; fail "no Wine prefix"; }
echo "Wine prefix made in $((SECONDS - started)) s"

unix_path() { winepath -u "$1" 2> /dev/null | sed 's|/$||'; }
appdata="$(unix_path "$(wine cmd /c 'echo %APPDATA%' 2> /dev/null | tr -d '\r')")"
logs="$appdata/Velkor"
install_folder="C:\\Program Files\\$expected_company\\$expected_name"
folder="$(unix_path "$install_folder")"
installed_program="$install_folder\\$expected_name.exe"
vendor_folder="$(dirname "$folder")"
shortcut="$(unix_path 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs')/$expected_name.lnk"
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$expected_name"
vendor_key="HKLM\\Software\\$expected_company"

registry_value() { # key, name: the value's data, or nothing
    wine reg query "$1" /v "$2" /reg:64 2> /dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z]* *//p"
}
key_exists() { wine reg query "$1" /reg:64 > /dev/null 2>&1; }
lines() { log_messages "$logs/$1"; }

install() {
    started=$SECONDS
    wine "$installer" /S
    wineserver -w
    echo "Installed silently in $((SECONDS - started)) s"
    [[ "$(ls "$folder" | sort | tr '\n' ' ')" == "LICENSE.txt Uninstall.exe $expected_name.exe " ]] || fail "installed: $(ls "$folder")"
    [[ -f "$shortcut" ]] || fail "no Start-menu shortcut at $shortcut"
    [[ "$(registry_value "$uninstall_key" DisplayName)" == "$expected_name" ]] || fail "DisplayName: $(registry_value "$uninstall_key" DisplayName)"
    [[ "$(registry_value "$uninstall_key" DisplayVersion)" == "$expected_version" ]] || fail "DisplayVersion"
    [[ "$(registry_value "$uninstall_key" Publisher)" == "$expected_company" ]] || fail "Publisher"
    [[ "$(registry_value "$uninstall_key" InstallLocation)" == "$install_folder" ]] \
        || fail "InstallLocation: $(registry_value "$uninstall_key" InstallLocation)"
}

window() { client_windows_titled "$window_title"; }

# Starts a copy of Velkor.exe, waits for its window and its start-up lines, closes it the window
# manager's way and checks that it ended normally, adding the given stability lines.
run_and_close() { # program, stability lines expected from its start-up scan
    local before_startup before_stability before_shutdown status=0
    before_startup="$(lines startup.log | wc -l)" before_stability="$(lines stability.log | wc -l)"
    before_shutdown="$(lines shutdown.log | wc -l)"
    wine "$1" > /dev/null 2>&1 &
    program=$!
    local id
    wait_for 60 eval '[[ -n "$(window)" ]]' || fail "no window from $1"
    id="$(window)"
    wait_for 20 eval '[[ "$(lines startup.log | wc -l)" == $((before_startup + 2)) ]]' || fail "startup.log: $(lines startup.log)"
    wmctrl -i -c "$id"
    wait "$program" || status=$?
    program=""
    [[ "$status" == 0 ]] || fail "$1 exited with $status"
    [[ "$(lines shutdown.log | wc -l)" == $((before_shutdown + 1)) ]] || fail "shutdown.log: $(lines shutdown.log)"
    local added
    added="$(lines stability.log | tail -n +$((before_stability + 1)))"
    [[ "$added" == "$2" ]] || fail "stability lines of $1: $added"
    echo "Ran $(basename "$1"): window, start-up and scan lines, closed with exit 0"
}

worker="${worker_line_prefix}C:\\Program Files\\Common Files\\"
scan_without_scanner="$scan_start_line"$'\n'"${worker}VST3"$'\n'"$scanner_missing_line"$'\n'"${worker}VST2"$'\n'"$scanner_missing_line"
scan_with_scanner="$scan_start_line"$'\n'"${worker}VST3"$'\n'"${worker}VST2"

install
run_and_close "$installed_program" "$scan_without_scanner"

touch "$folder/$expected_name-Scanner.exe"
run_and_close "$installed_program" "$scan_with_scanner"
rm "$folder/$expected_name-Scanner.exe"

# While Velkor runs, neither the installer nor the uninstaller changes anything: silent, they end
# with a non-zero exit code.
wine "$installed_program" > /dev/null 2>&1 &
program=$!
wait_for 60 eval '[[ -n "$(window)" ]]' || fail "no window from $installed_program"
before="$(cd "$folder" && sha256sum ./* && ls -la --time-style=full-iso)"
status=0
wine "$installer" /S || status=$?
[[ "$status" == 2 ]] || fail "the installer ended with $status while Velkor ran, not 2"
[[ "$(cd "$folder" && sha256sum ./* && ls -la --time-style=full-iso)" == "$before" ]] || fail "the installer changed the folder while Velkor ran"
status=0
# In place (_?=, unquoted and last, as the uninstaller reads it), so that its exit code shows: a
# batch file hands cmd that command line as it stands.
printf '@"%s\\Uninstall.exe" /S _?=%s\r\n@exit /b %%ERRORLEVEL%%\r\n' "$install_folder" "$install_folder" > "$scratch/uninstall-in-place.bat"
wine cmd /c "$(winepath -w "$scratch/uninstall-in-place.bat")" || status=$?
[[ "$status" == 2 ]] || fail "the uninstaller ended with $status while Velkor ran, not 2"
[[ "$(cd "$folder" && sha256sum ./* && ls -la --time-style=full-iso)" == "$before" ]] || fail "the uninstaller changed the folder while Velkor ran"
key_exists "$uninstall_key" || fail "the uninstaller removed the uninstall entry while Velkor ran"
echo "While Velkor ran: the installer and the uninstaller ended with exit code 2 and changed nothing"
wmctrl -i -c "$(window)"
wait "$program" || fail "Velkor exited with $?"
program=""

install # again, over the first, once Velkor is closed
run_and_close "$installed_program" "$scan_without_scanner"

before="$(cd "$logs" && sha256sum ./*)"
started=$SECONDS
wine "$folder/Uninstall.exe" /S
wineserver -w # the uninstaller runs on from a copy of itself and returns at once
echo "Uninstalled silently in $((SECONDS - started)) s"
[[ ! -e "$folder" && ! -e "$vendor_folder" ]] || fail "left behind: $(find "$vendor_folder")"
[[ ! -e "$shortcut" ]] || fail "the shortcut is still there"
! key_exists "$uninstall_key" || fail "the uninstall entry is still there"
! key_exists "$vendor_key" || fail "$vendor_key is still there"
[[ "$(cd "$logs" && sha256sum ./*)" == "$before" ]] || fail "the logs changed"
echo "Everything the installer made is gone; the logs are as they were"

mkdir -p "$scratch/elsewhere"
cmake -E chdir "$scratch/elsewhere" cmake -E tar xf "$zip"
portable="$(find "$scratch/elsewhere" -name "$expected_name.exe")"
[[ -n "$portable" && -f "$(dirname "$portable")/LICENSE.txt" ]] || fail "the zip holds: $(cd "$scratch/elsewhere" && find .)"
run_and_close "$portable" "$scan_without_scanner"
echo "The zip's program runs from $(dirname "$portable")"

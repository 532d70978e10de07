#!/bin/sh
# The debug-symbol package gives gdb the installed program's functions by file and line, Velkor's own
# and the framework's, as a crash report needs them for a full backtrace: the two packages unpacked
# into one root, gdb reading the debug files there, by the program's build id. The program alone,
# stripped, must resolve none of them, so that what resolves is the debug package's doing.
#   check-debug-symbols.sh PACKAGE DEBUG_SYMBOLS_PACKAGE PROGRAM FUNCTION=SOURCE_FILE...
#   (PROGRAM as installed, /usr/bin/velkor; SOURCE_FILE the end of the path of the file that defines FUNCTION)
set -eu
package="$1" debug_symbols="$2" program="$3"
shift 3
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"
dpkg-deb -x "$debug_symbols" "$root"

# gdb's answer for a function: a line "Line N of "FILE" starts at address ..." for each part of it
# whose lines it knows (a function may have a cold part, placed apart, with none).
lines_of() {
    gdb -nx -batch -iex "set debug-file-directory $1" -ex "info line $2" "$root$program" 2>&1 || true
}

failed=0
for case in "$@"; do
    function="${case%%=*}" file="${case#*=}"
    with="$(lines_of "$root/usr/lib/debug" "$function")"
    without="$(lines_of "$root/nowhere" "$function")"
    echo "$function:"
    echo "$with" | sed 's/^/  /'
    if ! echo "$with" | grep -q "^Line [0-9]* of \"[^\"]*$file\" starts at address"; then
        echo "  not resolved to $file with the debug package"
        failed=1
    fi
    if echo "$without" | grep -q "^Line "; then
        echo "  resolved without the debug package too: $without"
        failed=1
    fi
done
exit "$failed"

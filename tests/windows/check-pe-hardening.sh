#!/bin/sh
# Velkor.exe carries what a Windows program is expected to: address-space layout randomisation with
# high entropy, data execution prevention, terminal-server awareness (what Microsoft's linker sets
# for every GUI program), no link time in its header; and code built with the stack protector.
set -eu
headers="$(x86_64-w64-mingw32-objdump -p "$1")"

for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT TERMINAL_SERVICE_AWARE; do
    printf '%s\n' "$headers" | grep -qw "$flag" || { echo "no $flag in: $(printf '%s\n' "$headers" | grep -A6 DllCharacteristics)"; exit 1; }
done

stamp="$(printf '%s\n' "$headers" | sed -n 's/^Time\/Date[[:space:]]*//p')"
case "$stamp" in
    *1970*) ;;
    *) echo "a link time in the header: $stamp"; exit 1 ;;
esac

# The protector's failure handler is linked in only when code calls it.
x86_64-w64-mingw32-nm "$1" | grep -q ' __stack_chk_fail$' || { echo "no code built with the stack protector"; exit 1; }
echo "high-entropy ASLR, DEP, terminal-server aware, no link time, stack protector"

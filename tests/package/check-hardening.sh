#!/bin/sh
# The packed program has the hardening Debian's own packages get: hardening-check's verdicts, and
# the control-flow protection instructions in its code. hardening-check cannot see those as
# marked: the linker marks a program only when every object in it is, and Debian 12's C start-up
# objects are not (its own programs, ls among them, show "Control flow integrity: no" too).
set -eu
program="$1"
hardening-check --nocfprotection "$program"

branch_targets="$(objdump -d --no-show-raw-insn "$program" | grep -c endbr64 || true)"
echo "$branch_targets indirect-branch targets marked with endbr64"
[ "$branch_targets" -ge 1000 ] || { echo "too few for code built with -fcf-protection"; exit 1; }

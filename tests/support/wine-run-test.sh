#!/usr/bin/env bash
# The Wine runner reports what the program reports and leaves nothing behind:
#   wine-run-test.sh ROOT PROGRAM
# PROGRAM is the start-up test program, whose --load mode ends with status 0 when the DLL it
# names loads and 1 when it does not. Each run must give exactly that status, and afterwards no
# copy of the prefix may be left in ROOT/runs.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$1 program=$2
faults=0
expect() {
  local want=$1 status=0
  shift
  bash "$here/wine-run.sh" "$root" "$program" "$@" >/dev/null 2>&1 || status=$?
  if [ "$status" -ne "$want" ]; then
    echo "wine-run.sh $program $*: status $status, not $want"
    faults=$((faults + 1))
  fi
}
expect 0 --load kernel32.dll
expect 1 --load no-such-library.dll
expect 0 --load-after-startup user32.dll
# Other tests may be running beside this one; only a copy left by one of these runs is a fault,
# and those have ended, so their runners are gone.
for copy in "$root"/runs/run.*; do
  [ -f "$copy/runner" ] || continue
  if ! kill -0 "$(cat "$copy/runner")" 2>/dev/null; then
    echo "a copy of the prefix was left behind: $copy"
    faults=$((faults + 1))
  fi
done
[ "$faults" -eq 0 ] && echo "the runner passed on every status and left no copy"
exit $((faults > 0))

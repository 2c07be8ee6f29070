#!/usr/bin/env bash
# The Windows suite's test runner under Wine (CMAKE_CROSSCOMPILING_EMULATOR):
#   wine-run.sh ROOT PROGRAM [ARGUMENT...]
# runs PROGRAM in a fresh copy of the prefix ROOT/template (made by wine-prefix.sh), with its own
# Wine server, and removes both afterwards; the status is the program's.
#   wine-run.sh ROOT --host COMMAND [ARGUMENT...]
# runs the build machine's COMMAND (a test script that runs several Windows programs in one
# prefix) there instead, with WINEPREFIX, WINE and WINESERVER in its environment. With
# TREMALUX_WINE_DISPLAY=xvfb in the environment the program gets a private Xvfb server
# (tests/support/xvfb.sh); without it there is no display at all, which is all that drawing into
# memory and reading resources need.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/support/wine-env.sh
. "$here/wine-env.sh"
[ $# -ge 2 ] || { echo "usage: $0 ROOT [--host] PROGRAM [ARGUMENT...]" >&2; exit 2; }
root=$1
shift
loader=("$WINE")
if [ "$1" = --host ]; then
  [ $# -ge 2 ] || { echo "usage: $0 ROOT --host COMMAND [ARGUMENT...]" >&2; exit 2; }
  shift
  loader=(env WINE="$WINE" WINESERVER="$WINESERVER")
fi
if [ ! -f "$root/template/.ready" ] || ! root=$(cd "$root" && pwd); then
  echo "wine-run: no Wine prefix in $root/template; build the target wine_prefix" >&2
  exit 1
fi
# A run killed outright (CTest's timeout) leaves its copy behind; the next run removes every copy
# whose runner has ended, and its Wine server with it.
for stale in "$root"/runs/run.*; do
  [ -f "$stale/runner" ] || continue
  kill -0 "$(cat "$stale/runner")" 2>/dev/null && continue
  WINEPREFIX="$stale/prefix" "$WINESERVER" -k 2>/dev/null || true
  rm -rf "$stale"
done
run=$(mktemp -d "$root/runs/run.XXXXXX")
echo $$ >"$run/runner"
pids=()
cleanup() {
  WINEPREFIX="$run/prefix" "$WINESERVER" -k 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$run"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
cp -a "$root/template" "$run/prefix"
wine_env "$root" "$run/prefix"
unset WAYLAND_DISPLAY
if [ "${TREMALUX_WINE_DISPLAY:-}" = xvfb ]; then
  # shellcheck source=tests/support/xvfb.sh
  . "$here/xvfb.sh"
  track() { pids+=("$1"); }
  xvfb_start track "$run/xvfb" 24 || { echo "wine-run: $XVFB_PROBLEM" >&2; exit 1; }
  export DISPLAY=$XVFB_DISPLAY
else
  unset DISPLAY
fi
# In the background, so that a signal to end the test is taken at once, not when Wine ends.
"${loader[@]}" "$@" &
program=$!
status=0
wait "$program" || status=$?
exit "$status"

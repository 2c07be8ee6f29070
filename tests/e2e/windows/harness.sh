#!/usr/bin/env bash
# Runs one real-window test against the Windows program under Wine:
#
#   harness.sh TEST-SCRIPT TREMALUX.EXE WINDOW
#
# Run by tests/support/wine-run.sh --host with TREMALUX_WINE_DISPLAY=xvfb, which gives a fresh
# copy of the tests' prefix (WINEPREFIX, WINE, WINESERVER) and a private Xvfb server (DISPLAY).
# It starts openbox there, waits until it has taken the screen, then runs TEST-SCRIPT in this
# shell with the Linux window tests' helpers (tests/e2e/e2e-lib.sh), of which it replaces the
# program's start: Wine runs TREMALUX.EXE, and its window is the one titled TREMALUX. WINDOW is
# OFF while the build has no window of its own (a stand-in without one); the test is then skipped
# (status 77, CTest's SKIP_RETURN_CODE) with the reason.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 TEST-SCRIPT TREMALUX.EXE ON|OFF" >&2
  exit 2
fi
E2E_SCRIPT=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
TREMALUX=$2
if [ "$3" != ON ]; then
  echo "SKIP: this Windows build has no window yet: the program's target is a stand-in without one"
  exit 77
fi
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[ -f "$TREMALUX" ] || { echo "no such program: $TREMALUX" >&2; exit 2; }
[ -r "$E2E_SCRIPT" ] || { echo "no such test script: $E2E_SCRIPT" >&2; exit 2; }
: "${WINEPREFIX:?run through wine-run.sh --host}" "${WINE:?}" "${WINESERVER:?}"
: "${DISPLAY:?run with TREMALUX_WINE_DISPLAY=xvfb}"

# Wine's first start of a program in a fresh prefix takes seconds more than a Linux program's.
: "${E2E_TIMEOUT:=60}"
# shellcheck source=../e2e-lib.sh
source "$E2E_DIR/e2e-lib.sh"
# shellcheck source=../../support/xvfb.sh
source "$E2E_DIR/../support/xvfb.sh"
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/tremalux-wine-e2e.XXXXXX")
trap e2e_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# openbox keeps its settings and caches in the test's own folder.
XVFB_TIMEOUT=$E2E_TIMEOUT wm_start e2e_track "$E2E_WORK/wm.log" \
  env HOME="$E2E_WORK/wm-home" XDG_CONFIG_HOME="$E2E_WORK/wm-home/.config" \
  XDG_CACHE_HOME="$E2E_WORK/wm-home/.cache" openbox --sm-disable || e2e_fail "$XVFB_PROBLEM"

# app_start [NAME=VALUE...]: starts the program under Wine with the extra environment and waits
# until its window is mapped; sets APP_PID (Wine's process, which ends with the program's status)
# and APP_WIN. Its output goes to app-N.log, stderr alone to app-N.err.
app_start() {
  APP_RUNS=$((APP_RUNS + 1))
  env "$@" "$WINE" "$TREMALUX" >"$E2E_WORK/app-$APP_RUNS.log" 2>"$E2E_WORK/app-$APP_RUNS.err" </dev/null &
  APP_PID=$!
  e2e_track "$APP_PID"
  APP_WIN=
  wait_until "$E2E_TIMEOUT" app_find_window ||
    e2e_fail "no mapped window titled TREMALUX from process $APP_PID ($(app_state))"
}

# The program is the only one on this display: its window is the one titled TREMALUX (Wine names
# the X window after the form's caption; a hint window has another title).
app_find_window() {
  kill -0 "$APP_PID" 2>/dev/null || return 1
  local win
  win=$(xdotool search --all --onlyvisible --name '^TREMALUX$' 2>/dev/null | head -n 1)
  [ -n "$win" ] || return 1
  APP_WIN=$win
}

echo "display $DISPLAY, window manager openbox, Wine $("$WINE" --version 2>/dev/null || echo '?'); running $(basename "$E2E_SCRIPT")"
# shellcheck disable=SC1090
source "$E2E_SCRIPT"
echo "PASS: $(basename "$E2E_SCRIPT")"

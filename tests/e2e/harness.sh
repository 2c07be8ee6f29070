#!/usr/bin/env bash
# Runs one real-window test against the built program:
#
#   harness.sh TEST-SCRIPT TREMALUX-BINARY
#
# It starts a private X server (Xvfb picks a free display itself, so tests can run side by side
# under `ctest -j`), starts openbox on it (or the window manager E2E_WM names, or none), waits
# until the window manager has taken the screen, then runs TEST-SCRIPT in this same shell with the
# helpers of e2e-lib.sh. Every process the harness or the test starts is tracked and ended on the
# way out, whatever way that is.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 TEST-SCRIPT TREMALUX-BINARY" >&2
  exit 2
fi
E2E_SCRIPT=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
TREMALUX=$2
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ -x "$TREMALUX" ] || { echo "not an executable: $TREMALUX" >&2; exit 2; }
[ -r "$E2E_SCRIPT" ] || { echo "no such test script: $E2E_SCRIPT" >&2; exit 2; }

# shellcheck source=e2e-lib.sh
source "$E2E_DIR/e2e-lib.sh"
# shellcheck source=../support/xvfb.sh
source "$E2E_DIR/../support/xvfb.sh"

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/tremalux-e2e.XXXXXX")
trap e2e_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Nothing of the caller's session may leak in: no display, no Wayland, no offscreen platform, no
# session manager, and openbox and Qt keep their settings and caches in the test's own folder.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE SESSION_MANAGER
export QT_QPA_PLATFORM=xcb
# A desktop session has a UTF-8 locale; without one (a bare login shell), Qt 6.11 warns on the
# error stream that it switched to C.UTF-8 itself, which the tests of the program's one line
# would read as the program's.
export LC_ALL=C.UTF-8
export HOME="$E2E_WORK/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The server picks a free display itself, so tests run side by side without a guessed number.
XVFB_TIMEOUT=$E2E_TIMEOUT xvfb_start e2e_track "$E2E_WORK/xvfb" 24 -noreset || e2e_fail "$XVFB_PROBLEM"
export DISPLAY=$XVFB_DISPLAY

# E2E_WM names the window manager: openbox unless told otherwise (icewm, or xfwm4, Xfce's), or
# none for the bare X server.
E2E_WM=${E2E_WM:-openbox}
case "$E2E_WM" in
  openbox) wm_command=(openbox --sm-disable) ;;
  xfwm4)
    # xfwm4 reads its settings from xfconf over the session bus, and without one would launch a
    # bus that outlives the test. It gets a bus of the test's own (xfconf, started on it, keeps
    # its settings in the test's HOME), and runs without its compositor, as on a plain X server.
    wm_bus="unix:path=$E2E_WORK/wm-bus"
    dbus-daemon --session --nofork --nopidfile --address="$wm_bus" >"$E2E_WORK/wm-bus.log" 2>&1 &
    e2e_track $!
    wm_bus_up() { DBUS_SESSION_BUS_ADDRESS=$wm_bus e2e_quiet dbus-send --session --print-reply \
      --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId; }
    wait_until "$E2E_TIMEOUT" wm_bus_up || e2e_fail "the window manager's session bus did not start"
    wm_command=(env DBUS_SESSION_BUS_ADDRESS="$wm_bus" xfwm4 --compositor=off)
    ;;
  none) wm_command=() ;;
  *) wm_command=("$E2E_WM") ;;
esac
if [ ${#wm_command[@]} -gt 0 ]; then
  XVFB_TIMEOUT=$E2E_TIMEOUT wm_start e2e_track "$E2E_WORK/wm.log" "${wm_command[@]}" || e2e_fail "$XVFB_PROBLEM"
fi

echo "display $DISPLAY, window manager $E2E_WM; running $(basename "$E2E_SCRIPT")"
# shellcheck disable=SC1090
source "$E2E_SCRIPT"
echo "PASS: $(basename "$E2E_SCRIPT")"

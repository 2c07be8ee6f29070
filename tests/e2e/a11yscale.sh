# shellcheck shell=bash
# A screen reader's rectangles at other scales: with Xft.dpi 100 and 144, and with QT_SCALE_FACTOR,
# Qt draws the window larger than its own pixels, and every rectangle a screen reader is given over
# AT-SPI must be the one the screen shows (atspi_client.py extents): the frame exactly the X
# window's geometry, each control where the layout puts it scaled, what is drawn of it inside, a
# hit test and a click at its middle finding it. Run by harness.sh, which provides the X server,
# openbox and the helpers.

# shellcheck source=a11y-session.sh
source "$(dirname "$E2E_SCRIPT")/a11y-session.sh"

# Each row: Xft.dpi, QT_SCALE_FACTOR (- for none) and the screen pixels to one of the window's.
for row in "100 - 1.0416667" "144 - 1.5" "96 1.25 1.25"; do
  read -r dpi factor scale <<<"$row"
  # Qt reads Xft.dpi from the root window's resources when it starts.
  xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi" ||
    e2e_fail "could not set Xft.dpi on the X server"
  env=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
  [ "$factor" = - ] || env+=(QT_SCALE_FACTOR="$factor")
  app_start "${env[@]}"
  read -r x y w h _ <<<"$(win_geometry "$APP_WIN")"
  echo "Xft.dpi $dpi, QT_SCALE_FACTOR $factor: the window is at $x,$y, $w x $h"
  client_rc=0
  "$ATSPI_PYTHON" "$ATSPI_CLIENT" extents "$APP_PID" "$scale" "$x" "$y" "$w" "$h" \
    >"$E2E_WORK/atspi.out" 2>"$E2E_WORK/atspi.err" || client_rc=$?
  grep '^ok:' "$E2E_WORK/atspi.out" || true
  [ "$client_rc" -eq 0 ] ||
    e2e_fail "Xft.dpi $dpi, QT_SCALE_FACTOR $factor: the AT-SPI client failed ($client_rc): $(cat "$E2E_WORK/atspi.err")"
  app_wait_exit
  [ "$APP_RC" -eq 0 ] || e2e_fail "EXIT ended the program with $APP_RC, not 0"
done

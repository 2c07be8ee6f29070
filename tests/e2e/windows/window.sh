# shellcheck shell=bash
# The Windows program's window as the window manager sees it under Wine: at its stored place with
# its stored size, without a frame, always on top, minimized by a click on the banner and brought
# back by a restore as a taskbar does it, still on top, and EXIT ending the program with status 0.
# Run by harness.sh.

app_start

wait_until "$E2E_TIMEOUT" app_at_place ||
  e2e_fail "window not at $FORM_LEFT,$FORM_TOP ${FORM_WIDTH}x$FORM_HEIGHT and viewable: '$APP_GEOMETRY'"
echo "ok: mapped at $FORM_LEFT,$FORM_TOP, ${FORM_WIDTH}x$FORM_HEIGHT"

# No frame: openbox draws no decoration at any side, and the frame it wraps the window in has
# exactly the window's place and size.
extents=$(win_prop "$APP_WIN" _NET_FRAME_EXTENTS)
[ "$extents" = "0, 0, 0, 0" ] || e2e_fail "frame extents are '$extents', not 0, 0, 0, 0"
frame=$(win_toplevel "$APP_WIN") || e2e_fail "cannot find the window's top-level frame"
frame_geometry=$(win_geometry "$frame")
[ "$frame_geometry" = "$FORM_LEFT $FORM_TOP $FORM_WIDTH $FORM_HEIGHT IsViewable" ] ||
  e2e_fail "the frame round the window is '$frame_geometry'"
echo "ok: no frame"

win_has_state "$APP_WIN" _NET_WM_STATE_ABOVE ||
  e2e_fail "not always on top: _NET_WM_STATE is '$(win_prop "$APP_WIN" _NET_WM_STATE)'"
echo "ok: always on top"

# A click on the banner minimizes; a taskbar restores with _NET_ACTIVE_WINDOW, which is what
# windowactivate sends.
is_restored() {
  [ "$(wm_state "$APP_WIN")" = Normal ] && ! win_has_state "$APP_WIN" _NET_WM_STATE_HIDDEN && app_at_place
}
click 20 25
wait_until "$E2E_TIMEOUT" app_minimized ||
  e2e_fail "not minimized (WM_STATE '$(wm_state "$APP_WIN")', _NET_WM_STATE '$(win_prop "$APP_WIN" _NET_WM_STATE)')"
kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended instead of minimizing"
xdotool windowactivate "$APP_WIN" 2>/dev/null || true
wait_until "$E2E_TIMEOUT" is_restored ||
  e2e_fail "not restored at its place (WM_STATE '$(wm_state "$APP_WIN")', geometry '$APP_GEOMETRY')"
win_has_state "$APP_WIN" _NET_WM_STATE_ABOVE ||
  e2e_fail "not on top after the restore: _NET_WM_STATE is '$(win_prop "$APP_WIN" _NET_WM_STATE)'"
echo "ok: the banner minimizes; the restore brings the window back on top at its place"

# EXIT ends the program, with status 0.
click 474 195
app_wait_exit
[ "$APP_RC" -eq 0 ] || e2e_fail "EXIT ended the program with status $APP_RC"
echo "ok: EXIT ends the program with status 0"

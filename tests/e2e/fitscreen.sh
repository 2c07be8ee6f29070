# shellcheck shell=bash
# A window that does not fit: with QT_SCALE_FACTOR=2 on the 1280 x 1024 screen the stored place
# puts the window (1044 x 482 pixels) at 328,298, and its right 92 pixels, half the column of
# buttons, off the screen, where nothing could bring them back (the window has no frame). It
# moves in just far enough, to 236,298, its size unchanged, and that is the place it goes back to
# after a window manager's move. Where it fits, at scale 1, it keeps its stored place exactly.
# CTest runs this under openbox and under no window manager. Run by harness.sh, which provides the
# X server, the window manager and the helpers.

readonly SCALED_FIT="236 298 1044 482 IsViewable"
fitted() { [ "$(win_geometry "$APP_WIN")" = "$SCALED_FIT" ]; }
# At the fitted place for a second on end: a change has come and been answered.
stays_fitted() {
  for _ in 1 2 3 4 5; do
    fitted || return 1
    sleep 0.2
  done
}

app_start
wait_until "$E2E_TIMEOUT" app_at_place ||
  e2e_fail "at scale 1 the window is not at its stored place: '$(win_geometry "$APP_WIN")'"
kill -TERM "$APP_PID"
app_wait_exit
echo "ok: at scale 1 the window fits, and opens at $FORM_LEFT,$FORM_TOP, ${FORM_WIDTH}x$FORM_HEIGHT"

app_start QT_SCALE_FACTOR=2
wait_until "$E2E_TIMEOUT" stays_fitted ||
  e2e_fail "at scale 2 the window is at '$(win_geometry "$APP_WIN")', not '$SCALED_FIT'"
echo "ok: at scale 2 the window opens moved in to fit: $SCALED_FIT"
xdotool windowmove "$APP_WIN" 40 40 || e2e_fail "xdotool windowmove failed"
wait_until "$E2E_TIMEOUT" stays_fitted ||
  e2e_fail "after a move the window stays at '$(win_geometry "$APP_WIN")', not back at '$SCALED_FIT'"
echo "ok: at scale 2 a move is put back to the place it fits at"
# Every command is on the screen: EXIT (its centre at 474,195 of the window's layout) ends it.
click $((474 * 2)) $((195 * 2))
app_wait_exit
[ "$APP_RC" -eq 0 ] || e2e_fail "at scale 2 EXIT ended the program with $APP_RC"
echo "ok: at scale 2 EXIT, at the window's right edge, is on the screen and ends the program with 0"

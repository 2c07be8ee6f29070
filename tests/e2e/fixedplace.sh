# shellcheck shell=bash
# The window keeps its stored place and size whatever the window manager is asked to do to it:
# a resize (xdotool windowsize, wmctrl -e), a move and full screen all end with the window
# back at its place, in its normal state and still on top, and so does a storm of moves, more
# than one round of put-backs answers; minimize and restore still work. Openbox refuses the
# resize and icewm grants it, and xfwm4 is Xfce's, so CTest runs this under all three. Run by
# harness.sh, which provides the X server, the window manager and the helpers.

# At its place, and neither full screen nor maximized there.
at_place() {
  app_at_place &&
    ! win_has_state "$APP_WIN" _NET_WM_STATE_FULLSCREEN &&
    ! win_has_state "$APP_WIN" _NET_WM_STATE_MAXIMIZED_VERT &&
    ! win_has_state "$APP_WIN" _NET_WM_STATE_MAXIMIZED_HORZ
}
# At its place for a second on end: the window manager's change has come and been undone.
stays_at_place() {
  local i
  for i in 1 2 3 4 5; do
    at_place || return 1
    sleep 0.2
  done
}
# back_at_place WHAT COMMAND...: runs the request, then waits until the window is back.
back_at_place() {
  local what=$1
  shift
  "$@" >>"$E2E_WORK/requests.log" 2>&1 || e2e_fail "$what: the request failed: $*"
  wait_until "$E2E_TIMEOUT" stays_at_place ||
    e2e_fail "$what: the window stays at '$APP_GEOMETRY', _NET_WM_STATE '$(win_prop "$APP_WIN" _NET_WM_STATE)'"
  win_has_state "$APP_WIN" _NET_WM_STATE_ABOVE ||
    e2e_fail "$what: no longer on top: _NET_WM_STATE '$(win_prop "$APP_WIN" _NET_WM_STATE)'"
  echo "ok: $what: back at $FORM_LEFT,$FORM_TOP, ${FORM_WIDTH}x$FORM_HEIGHT"
}

app_start
wait_until "$E2E_TIMEOUT" stays_at_place || e2e_fail "the window does not open at its place: '$APP_GEOMETRY'"

back_at_place "xdotool windowsize 800 600" xdotool windowsize "$APP_WIN" 800 600
back_at_place "wmctrl -e to 700 x 500" wmctrl -i -r "$APP_WIN" -e 0,100,100,700,500
back_at_place "xdotool windowmove" xdotool windowmove "$APP_WIN" 300 400
back_at_place "full screen" wmctrl -i -r "$APP_WIN" -b add,fullscreen

# storm COUNT PAUSE: COUNT moves PAUSE seconds apart, more than one round of put-backs answers;
# the window comes back to its place by itself, with nothing more asked of the window manager,
# and stays there. How long it took is a figure to read (about a round's length after the window
# manager's last report, on an idle machine), not a limit: on a loaded machine the window manager
# itself may report the last move seconds late.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
storm() {
  local count=$1 pause=$2 what="$1 moves $2 s apart" i last elapsed
  for ((i = 1; i <= count; i++)); do
    xdotool windowmove "$APP_WIN" $((300 + i * 10)) 300 >>"$E2E_WORK/requests.log" 2>&1 ||
      e2e_fail "$what: xdotool windowmove failed"
    sleep "$pause"
  done
  last=$(now_ms)
  echo "$what: right after the last, the window is at '$(win_geometry "$APP_WIN")'"
  wait_until "$E2E_TIMEOUT" at_place || e2e_fail "$what: $E2E_TIMEOUT s after the last, the window is at '$APP_GEOMETRY'"
  elapsed=$(($(now_ms) - last))
  stays_at_place || e2e_fail "$what: back at its place, the window left it again: '$APP_GEOMETRY'"
  echo "ok: $what: back at $FORM_LEFT,$FORM_TOP ${elapsed} ms after the last"
}
storm 6 0.15
storm 30 0.02

# Minimize (the banner) and restore (as a taskbar does) are left alone and end at the place.
click 20 25
wait_until "$E2E_TIMEOUT" app_minimized || e2e_fail "the banner did not minimize the window"
xdotool windowactivate "$APP_WIN" 2>/dev/null || true
restored() { [ "$(wm_state "$APP_WIN")" = Normal ] && ! win_has_state "$APP_WIN" _NET_WM_STATE_HIDDEN && stays_at_place; }
wait_until "$E2E_TIMEOUT" restored || e2e_fail "not restored at its place: '$APP_GEOMETRY'"
echo "ok: minimize and restore still work"

# And the window still answers: EXIT ends it with code 0.
click 474 195
app_wait_exit
[ "$APP_RC" -eq 0 ] || e2e_fail "EXIT ended the program with exit code $APP_RC"

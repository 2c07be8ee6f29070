# shellcheck shell=bash
# The window as the window manager sees it: stored place and size, no frame, always on top (also
# while another program is active), minimized by a click on the banner or the small red button
# and brought back by a restore as a taskbar does it, and EXIT, SIGTERM and SIGHUP ending the
# process with code 0.
# Run by harness.sh, which provides the X server, openbox and the helpers.

app_start

wait_until "$E2E_TIMEOUT" app_at_place ||
  e2e_fail "window not at $FORM_LEFT,$FORM_TOP ${FORM_WIDTH}x$FORM_HEIGHT and viewable: '$APP_GEOMETRY'"
echo "ok: mapped at $FORM_LEFT,$FORM_TOP, ${FORM_WIDTH}x$FORM_HEIGHT"

# No frame: openbox reports no decoration at any side, and the frame window it wraps every
# client in has exactly the client's place and size.
extents=$(win_prop "$APP_WIN" _NET_FRAME_EXTENTS)
[ "$extents" = "0, 0, 0, 0" ] || e2e_fail "frame extents are '$extents', not 0, 0, 0, 0"
frame=$(win_toplevel "$APP_WIN") || e2e_fail "cannot find the window's top-level frame"
frame_geometry=$(win_geometry "$frame")
[ "$frame_geometry" = "$FORM_LEFT $FORM_TOP $FORM_WIDTH $FORM_HEIGHT IsViewable" ] ||
  e2e_fail "the frame round the window is '$frame_geometry'"
echo "ok: no frame"

# What a taskbar or window switcher reads: the icon's name, in the old property and in the
# desktop's, the icon at each size the window offers it in, and the class that ties the window
# to its desktop entry (tremalux.desktop, whose name it is).
for property in WM_ICON_NAME _NET_WM_ICON_NAME; do
  value=$(xprop -id "$APP_WIN" "$property")
  [[ $value == *' = "TREMALUX"' ]] || e2e_fail "the window's $property is not \"TREMALUX\": $value"
done
offered=$(xprop -id "$APP_WIN" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)):.*/\1x\2/p' |
  sort -n | tr '\n' ' ')
[ "$offered" = "16x16 24x24 32x32 48x48 64x64 " ] ||
  e2e_fail "the window offers its icon at '$offered', not at 16, 24, 32, 48 and 64 pixels"
class=$(xprop -id "$APP_WIN" WM_CLASS)
[[ $class == *' = "tremalux", "tremalux"' ]] || e2e_fail "the window's class is not tremalux: $class"
echo "ok: the icon is named TREMALUX and offered at 16, 24, 32, 48 and 64 pixels; the class is tremalux"

# What the window manager offers on the window (its taskbar entry's menu): minimize and close,
# with restore, which it always has; neither moving, sizing nor maximizing.
allowed=$(win_prop "$APP_WIN" _NET_WM_ALLOWED_ACTIONS)
for action in MINIMIZE CLOSE; do
  grep -qw "_NET_WM_ACTION_$action" <<<"$allowed" ||
    e2e_fail "the window manager does not offer $action: '$allowed'"
done
for action in MOVE RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
  ! grep -qw "_NET_WM_ACTION_$action" <<<"$allowed" ||
    e2e_fail "the window manager offers $action: '$allowed'"
done
echo "ok: the window manager offers minimize and close, not move, size or maximize"
# What the window itself asks of any window manager (its Motif hints): functions and decorations
# given, the functions minimize (8) and close (32) only, and no decorations. The allowed actions
# above are openbox's own choice, and it lists no move here even when the hints offer one.
motif=$(win_prop "$APP_WIN" _MOTIF_WM_HINTS)
[ "$motif" = "0x3, 0x28, 0x0, 0x0, 0x0" ] ||
  e2e_fail "the window's Motif hints are '$motif', not 0x3, 0x28, 0x0, 0x0, 0x0 (minimize and close)"
echo "ok: the window asks for minimize and close only"

win_has_state "$APP_WIN" _NET_WM_STATE_ABOVE ||
  e2e_fail "not always on top: _NET_WM_STATE is '$(win_prop "$APP_WIN" _NET_WM_STATE)'"

# Another program's window, overlapping ours, made the active one.
other_window 400x150+200+160 "another program"

stays_in_front() {
  local when=$1
  win_has_state "$APP_WIN" _NET_WM_STATE_ABOVE ||
    e2e_fail "$when: _NET_WM_STATE_ABOVE lost ('$(win_prop "$APP_WIN" _NET_WM_STATE)')"
  on_top_of "$APP_WIN" "$OTHER_WIN" ||
    e2e_fail "$when: the window is not in front of the other program's (stacking: $(stacking_order | tr '\n' ' '))"
}
activate "$OTHER_WIN"
stays_in_front "after another program was activated"
echo "ok: stays on top while another program is active"

# Each control that minimizes, at a point of the window: the banner's edge, its gradient, its
# title text, and the small red button.
minimizers=(
  "banner edge:1:25"
  "banner gradient:20:25"
  "banner title:100:22"
  "small red button:32:189"
)
is_restored() {
  [ "$(wm_state "$APP_WIN")" = Normal ] && ! win_has_state "$APP_WIN" _NET_WM_STATE_HIDDEN && app_at_place
}
for row in "${minimizers[@]}"; do
  IFS=: read -r what x y <<<"$row"
  activate "$APP_WIN"
  click "$x" "$y"
  wait_until "$E2E_TIMEOUT" app_minimized ||
    e2e_fail "$what: not minimized (WM_STATE '$(wm_state "$APP_WIN")', _NET_WM_STATE '$(win_prop "$APP_WIN" _NET_WM_STATE)')"
  kill -0 "$APP_PID" 2>/dev/null || e2e_fail "$what: the program ended instead of minimizing"
  activate "$OTHER_WIN"

  # A taskbar restores a window with _NET_ACTIVE_WINDOW, which is what windowactivate sends.
  xdotool windowactivate "$APP_WIN" 2>/dev/null || true
  wait_until "$E2E_TIMEOUT" is_restored ||
    e2e_fail "$what: not restored at its place (WM_STATE '$(wm_state "$APP_WIN")', geometry '$APP_GEOMETRY')"
  stays_in_front "$what: after the restore"
  echo "ok: $what minimizes; the restore brings the window back on top at its place"
done

# EXIT ends the program, with exit code 0.
activate "$APP_WIN"
click 474 195
app_wait_exit
[ "$APP_RC" -eq 0 ] || e2e_fail "EXIT ended the program with exit code $APP_RC"
echo "ok: EXIT ends the program with exit code 0"

# The end of the session without a session manager: SIGTERM (log-off) and SIGHUP end the program
# through its normal path, with exit code 0.
for signal in TERM HUP; do
  app_start
  kill "-$signal" "$APP_PID"
  app_wait_exit
  [ "$APP_RC" -eq 0 ] || e2e_fail "SIG$signal ended the program with exit code $APP_RC"
  echo "ok: SIG$signal ends the program with exit code 0"
done

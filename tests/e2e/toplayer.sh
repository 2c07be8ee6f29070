# shellcheck shell=bash
# The window keeps the top layer whatever the window manager is asked to do with its layer:
# taken out of it (wmctrl -b remove,above, what xfwm4's window menu does with "Same as Other
# Windows"), put into the bottom layer (-b add,below), or both in one request (-b
# toggle,above,below), it asks for the top layer again and stays in front of another program's
# window raised afterwards. CTest runs this under xfwm4, openbox and icewm. Run by harness.sh,
# which provides the X server, the window manager and the helpers.

app_start
wait_until "$E2E_TIMEOUT" app_at_place || e2e_fail "the window is not at its place: '$(win_geometry "$APP_WIN")'"

# Another program's window, overlapping ours.
other_window 400x150+200+160 "another program"

in_top_layer() {
  win_has_state "$APP_WIN" _NET_WM_STATE_ABOVE && ! win_has_state "$APP_WIN" _NET_WM_STATE_BELOW
}
# In the top layer for a second on end: the window manager's change has come and been undone.
stays_in_top_layer() {
  for _ in 1 2 3 4 5; do
    in_top_layer || return 1
    sleep 0.2
  done
}
in_front() { in_top_layer && on_top_of "$APP_WIN" "$OTHER_WIN"; }
stays_in_front() {
  for _ in 1 2 3 4 5; do
    in_front || return 1
    sleep 0.2
  done
}
wait_until "$E2E_TIMEOUT" stays_in_front || e2e_fail "the window does not open in front of the other program's"

for request in remove,above add,below toggle,above,below; do
  wmctrl -i -r "$APP_WIN" -b "$request" >>"$E2E_WORK/requests.log" 2>&1 ||
    e2e_fail "wmctrl -b $request failed"
  wait_until "$E2E_TIMEOUT" stays_in_top_layer ||
    e2e_fail "after wmctrl -b $request: _NET_WM_STATE '$(win_prop "$APP_WIN" _NET_WM_STATE)'"
  xdotool windowraise "$OTHER_WIN" >>"$E2E_WORK/requests.log" 2>&1 || e2e_fail "could not raise the other window"
  wait_until "$E2E_TIMEOUT" stays_in_front ||
    e2e_fail "after wmctrl -b $request and a raise of the other window: stacking $(stacking_order | tr '\n' ' '), _NET_WM_STATE '$(win_prop "$APP_WIN" _NET_WM_STATE)'"
  echo "ok: wmctrl -b $request: back in the top layer (_NET_WM_STATE $(win_prop "$APP_WIN" _NET_WM_STATE)), in front of the other program's window"
done

# Minimized and restored, the window comes back in the top layer.
click 20 25
wait_until "$E2E_TIMEOUT" app_minimized || e2e_fail "the banner did not minimize the window"
xdotool windowmap "$APP_WIN" 2>/dev/null || true
xdotool windowactivate "$APP_WIN" 2>/dev/null || true
restored() { [ "$(wm_state "$APP_WIN")" = Normal ] && ! win_has_state "$APP_WIN" _NET_WM_STATE_HIDDEN; }
wait_until "$E2E_TIMEOUT" restored || e2e_fail "the window was not restored"
wait_until "$E2E_TIMEOUT" stays_in_top_layer ||
  e2e_fail "restored, not in the top layer: _NET_WM_STATE '$(win_prop "$APP_WIN" _NET_WM_STATE)'"
echo "ok: minimized and restored, still in the top layer"

# shellcheck shell=bash
# Hover while the left button is held from a press elsewhere in the window: pressed on the main
# gradient and moved onto a colour button, the button shows its hover face, loses it when the
# pointer leaves, and a release over it runs nothing, since the press was not on it. Read from the
# screen, pixel by pixel. Run by harness.sh, which provides the X server, openbox and the helpers.

# Points in the window (its client area).
readonly GRADIENT="300 230" LINK_SPOT="145 189" RED_SPOT="30 187"
# The link button's inner area at LINK_SPOT and the red button's middle, normal and hovered.
readonly LINK_NORMAL=720572 LINK_HOVERED=981898 RED_NORMAL=FF0000 RED_HOVERED=FF1818

# A stand-in for the desktop's handler of web addresses, as the link button's command starts it:
# it records each call and opens nothing.
mkdir -p "$E2E_WORK/bin"
WEB_CALLS="$E2E_WORK/web-calls.txt"
: >"$WEB_CALLS"
cat >"$E2E_WORK/bin/xdg-open" <<EOF
#!/bin/sh
echo "\$*" >>'$WEB_CALLS'
EOF
chmod +x "$E2E_WORK/bin/xdg-open"

# pixel X Y: the colour on the screen at X, Y of the window, as RRGGBB.
pixel() {
  import -window root -crop "1x1+$((FORM_LEFT + $1))+$((FORM_TOP + $2))" +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1 | tr a-f A-F
}
PIXEL=
pixel_is() {
  PIXEL=$(pixel "$1" "$2")
  [ "$PIXEL" = "$3" ]
}
# expect_pixel WHAT X Y RRGGBB: waits until the screen shows the colour there.
expect_pixel() {
  local what=$1
  shift
  wait_until "$E2E_TIMEOUT" pixel_is "$@" || e2e_fail "$what: window pixel $1,$2 reads #$PIXEL, not #$3"
  echo "ok: $what: window pixel $1,$2 reads #$3"
}
move_to() { xdotool mousemove --window "$APP_WIN" "$1" "$2" || e2e_fail "xdotool could not move to $1,$2"; }

app_start PATH="$E2E_WORK/bin:$PATH"
wait_until "$E2E_TIMEOUT" app_at_place || e2e_fail "the window is not at its place: '$(win_geometry "$APP_WIN")'"
activate "$APP_WIN"


# hover_while_held NAME X Y NORMAL HOVERED
hover_while_held() {
  local name=$1 x=$2 y=$3 normal=$4 hover=$5
  move_to $GRADIENT
  expect_pixel "$name, the pointer elsewhere" "$x" "$y" "$normal"
  xdotool mousedown 1 || e2e_fail "xdotool could not press the button"
  move_to "$x" "$y"
  expect_pixel "$name, entered with the button held from the gradient" "$x" "$y" "$hover"
  move_to $GRADIENT
  expect_pixel "$name, left with the button still held" "$x" "$y" "$normal"
  move_to "$x" "$y"
  expect_pixel "$name, entered again" "$x" "$y" "$hover"
  xdotool mouseup 1 || e2e_fail "xdotool could not release the button"
  expect_pixel "$name, released over it" "$x" "$y" "$hover"
}

hover_while_held "link button" $LINK_SPOT $LINK_NORMAL $LINK_HOVERED
hover_while_held "red button" $RED_SPOT $RED_NORMAL $RED_HOVERED

# The releases ran nothing: no web address handed on, not minimized. A real click on the link
# button, after them, is the one call, so a call from the releases could not have been missed.
sleep 1
[ ! -s "$WEB_CALLS" ] || e2e_fail "a release over the link button ran its command: '$(cat "$WEB_CALLS")'"
! app_minimized || e2e_fail "a release over the red button minimized the window"
click $LINK_SPOT
one_call() { [ "$(wc -l <"$WEB_CALLS")" -eq 1 ]; }
wait_until "$E2E_TIMEOUT" one_call || e2e_fail "a click on the link button made calls: '$(cat "$WEB_CALLS")'"
echo "ok: the releases after a press elsewhere ran nothing; a click on the link button runs it once"

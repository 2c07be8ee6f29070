# shellcheck shell=bash
# With no window manager the window is activated by the user's first click. A first click into a
# spin editor keeps the focus there: Up then steps that editor, rather than going to the text
# area that the first activation focuses otherwise. Run by harness.sh with E2E_WM=none, which
# provides the bare X server and the helpers.

readonly SPIN_COUNT="349 190"

app_start
wait_until "$E2E_TIMEOUT" app_at_place || e2e_fail "the window is not at its place: '$(win_geometry "$APP_WIN")'"

click $SPIN_COUNT
xdotool key Up
copy_text $SPIN_COUNT
[ "$COPIED" = 7 ] || e2e_fail "Up after the first click into the count left it at '$COPIED', not 7"
echo "ok: the first click keeps the focus in the count, and Up steps it to 7"

click 474 195
app_wait_exit
[ "$APP_RC" -eq 0 ] || e2e_fail "EXIT ended the program with exit code $APP_RC"

# shellcheck shell=bash
# The window as a screen reader meets it: the program on its own session bus with the desktop's
# accessibility bus (at-spi-bus-launcher, at-spi2-registryd), read and driven over AT-SPI by
# atspi_client.py with Debian's pyatspi: roles, names, descriptions, relations and states, CHOOSE
# pressed through its action and the ticket read through the text interface, "order" toggled
# through its action, the notices a screen reader hears (the focus landing on a number field's
# spin button at a click and at Tab, every change of its value told as a value change of that
# same object, a new ticket told as text inserted into the text area; the new ticket, the emptied
# area and the credits told once while the focus is elsewhere, by Qt's announcement from Qt 6.8 on
# and by a notification shown before), each field's purpose said once, one activation running the
# command once (a click, a click a pixel over and the press action, as orca's flat
# review does), minimize and restore, and EXIT through its action ending with code 0.
# Run by harness.sh, which provides the X server, openbox and the helpers.

# shellcheck source=a11y-session.sh
source "$(dirname "$E2E_SCRIPT")/a11y-session.sh"

app_start DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS"

client_rc=0
"$ATSPI_PYTHON" "$ATSPI_CLIENT" check "$APP_PID" "$APP_WIN" >"$E2E_WORK/atspi.out" 2>"$E2E_WORK/atspi.err" ||
  client_rc=$?
cat "$E2E_WORK/atspi.out"
[ "$client_rc" -eq 0 ] || e2e_fail "the AT-SPI client failed ($client_rc): $(cat "$E2E_WORK/atspi.err")"

# The tickets it read through the text interface, checked like every ticket of these tests.
tickets=0
while IFS= read -r reported; do
  [[ $reported =~ ^TICKET\ ([a-z]+)\ \|(.*)\|$ ]] || continue
  problem=$(ticket_problem "${BASH_REMATCH[2]}" 6 49 "${BASH_REMATCH[1]}")
  [ -z "$problem" ] || e2e_fail "ticket read over AT-SPI: $problem"
  tickets=$((tickets + 1))
done <"$E2E_WORK/atspi.out"
[ "$tickets" -eq 2 ] || e2e_fail "the client read $tickets tickets, not 2"
echo "ok: both tickets read over AT-SPI are well formed, the first ascending"

app_wait_exit
[ "$APP_RC" -eq 0 ] || e2e_fail "EXIT pressed over AT-SPI ended the program with $APP_RC, not 0"
echo "ok: EXIT pressed over AT-SPI ended the program with code 0"

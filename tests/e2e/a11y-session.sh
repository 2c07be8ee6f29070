# shellcheck shell=bash
# The desktop a screen reader runs in, for the tests that read the window over AT-SPI: a private
# session bus, the accessibility bus on it (at-spi-bus-launcher, at-spi2-registryd) with
# accessibility switched on, and atspi_client.py with Debian's pyatspi to read and drive the
# window. Sourced by those tests after harness.sh has set up the X server and the helpers; they
# start the program with app_start DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS".

# Debian's python3, whatever python3 comes first on the PATH: pyatspi is one of its modules.
readonly ATSPI_PYTHON=/usr/bin/python3 ATSPI_LIBEXEC=/usr/libexec
# shellcheck disable=SC2034  # read by the tests that source this file
ATSPI_CLIENT="$(dirname "$E2E_SCRIPT")/atspi_client.py"
for tool in "$ATSPI_PYTHON" "$ATSPI_LIBEXEC/at-spi-bus-launcher" "$ATSPI_LIBEXEC/at-spi2-registryd"; do
  [ -x "$tool" ] || e2e_fail "$tool is missing (scripts/deps.sh test installs it)"
done
"$ATSPI_PYTHON" -c 'import pyatspi' 2>/dev/null || e2e_fail "pyatspi is missing (python3-pyatspi)"

# track_children PID: tracks each child of PID, so the clean-up ends it before PID itself; leaves
# their ids in CHILDREN.
track_children() {
  local child
  CHILDREN=()
  while read -r child _; do
    e2e_track "$child"
    CHILDREN+=("$child")
  done < <(child_states "$1")
}

# A private session bus, the only one the program, the launcher and the client see.
dbus-daemon --session --nofork --print-address=3 3>"$E2E_WORK/session-bus" >"$E2E_WORK/dbus.log" 2>&1 &
e2e_track $!
bus_written() { grep -qs '^unix:' "$E2E_WORK/session-bus"; }
wait_until "$E2E_TIMEOUT" bus_written || e2e_fail "the session bus did not report its address"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_WORK/session-bus")
export DBUS_SESSION_BUS_ADDRESS

session_call() { dbus-send --session --print-reply "$@" 2>/dev/null; }

# The launcher starts the accessibility bus, names it on the session bus as org.a11y.Bus and on
# the X root window; the registry is started on that bus when first asked for.
"$ATSPI_LIBEXEC/at-spi-bus-launcher" --launch-immediately >"$E2E_WORK/bus-launcher.log" 2>&1 &
launcher_pid=$!
e2e_track "$launcher_pid"
a11y_address() {
  A11Y_BUS=$(session_call --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
    sed -n 's/^ *string "\(.*\)"$/\1/p')
  [ -n "$A11Y_BUS" ]
}
wait_until "$E2E_TIMEOUT" a11y_address || e2e_fail "no accessibility bus from at-spi-bus-launcher"
registry_up() {
  dbus-send --bus="$A11Y_BUS" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
    org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
}
wait_until "$E2E_TIMEOUT" registry_up || e2e_fail "at-spi2-registryd did not come up"
# The accessibility bus daemon is the launcher's child, the registry that bus's child.
track_children "$launcher_pid"
for a11y_daemon in "${CHILDREN[@]}"; do
  track_children "$a11y_daemon"
done

# What a desktop's "assistive technologies" switch does: tell toolkits a screen reader listens.
session_call --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null ||
  e2e_fail "could not switch accessibility on"
echo "ok: session bus, accessibility bus and registry up, accessibility switched on"

# shellcheck shell=bash
# The session D-Bus: where the session has none, the program starts none (libdbus would launch
# one with dbus-launch, which writes into $HOME and leaves dbus-launch and dbus-daemon running
# after the program ended); where one exists, by its address in DBUS_SESSION_BUS_ADDRESS or by its
# socket at $XDG_RUNTIME_DIR/bus, the program is on it, as screen readers need. Each start has a
# HOME of its own, empty, and no XDG_* folder variables, so that anything written goes there.
# Run by harness.sh, which provides the X server, openbox and the helpers.

readonly EXIT="474 195"

command -v dbus-launch >/dev/null ||
  e2e_fail "dbus-launch (package dbus-x11) is needed: without it no start could launch a bus"

# The dbus-launch and dbus-daemon processes started with the given HOME (zombies have no
# environment left and are no longer running).
dbus_processes_of() {
  local stat pid comm
  for stat in /proc/[0-9]*/comm; do
    pid=${stat#/proc/}
    pid=${pid%/comm}
    comm=$(cat "$stat" 2>/dev/null) || continue
    case $comm in dbus-launch | dbus-daemon) ;; *) continue ;; esac
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "HOME=$1" && echo "$pid $comm"
  done
}

# private_bus ADDRESS: starts a session bus of the test's own listening at ADDRESS.
private_bus() {
  dbus-daemon --session --nofork --nopidfile --address="$1" >"$E2E_WORK/bus-$run.log" 2>&1 &
  e2e_track $!
  bus_answers() { dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId >/dev/null 2>&1; }
  wait_until "$E2E_TIMEOUT" bus_answers "$1" || e2e_fail "the test's own bus at $1 does not answer"
}

# on_bus ADDRESS PID: one of the bus's connections belongs to process PID.
on_bus() {
  local name pid
  for name in $(dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames |
    sed -n 's/^ *string "\(:[^"]*\)"$/\1/p'); do
    pid=$(dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus / \
      org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null | awk '/uint32/ { print $2 }')
    [ "$pid" = "$2" ] && return 0
  done
  return 1
}

# own_writes HOME: what was written into HOME, but for a font cache. Fontconfig keeps the cache
# of a font folder that no system cache holds (one that a later package install added to, say) in
# the user's $HOME/.cache/fontconfig: that is the font library's, not the program's.
own_writes() {
  (cd "$1" && find . -mindepth 1) |
    grep -vE '^\./\.cache(/fontconfig(/(CACHEDIR\.TAG|[0-9a-f]+-[a-z0-9]+\.cache-[0-9]+))?)?$' || true
}

# Each case: a name, where the bus is ("none", "variable" or "socket"), and what the program's
# DBUS_SESSION_BUS_ADDRESS holds ("unset", "empty", or "bus" for the test's bus).
cases=(
  "no bus at all|none|unset"
  "an empty DBUS_SESSION_BUS_ADDRESS, no socket|none|empty"
  "a bus named by DBUS_SESSION_BUS_ADDRESS|variable|bus"
  "a bus at \$XDG_RUNTIME_DIR/bus only|socket|unset"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name where variable <<<"$row"
  run=$((APP_RUNS + 1))
  home="$E2E_WORK/home-$run"
  runtime="$E2E_WORK/runtime-$run"
  mkdir -p "$home"
  mkdir -m 700 "$runtime"
  address=
  case $where in
    variable) address="unix:path=$E2E_WORK/bus-$run" ;;
    socket) address="unix:path=$runtime/bus" ;;
  esac
  [ -n "$address" ] && private_bus "$address"
  start_env=(-u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME
    HOME="$home" XDG_RUNTIME_DIR="$runtime")
  case $variable in
    empty) start_env+=(DBUS_SESSION_BUS_ADDRESS=) ;;
    bus) start_env+=(DBUS_SESSION_BUS_ADDRESS="$address") ;;
  esac

  app_start "${start_env[@]}"
  if [ "$where" = none ]; then
    activate "$APP_WIN"
    click $EXIT
    app_wait_exit
    [ "$APP_RC" -eq 0 ] || e2e_fail "$name: EXIT ended the program with exit code $APP_RC"
    written=$(own_writes "$home")
    [ -z "$written" ] || e2e_fail "$name: the program wrote into its HOME: $(tr '\n' ' ' <<<"$written")"
    left=$(dbus_processes_of "$home")
    [ -z "$left" ] || e2e_fail "$name: left running after EXIT: $(tr '\n' ';' <<<"$left")"
    echo "ok: $name: after EXIT the HOME is empty and no dbus-launch or dbus-daemon of the program's runs"
  else
    wait_until "$E2E_TIMEOUT" on_bus "$address" "$APP_PID" ||
      e2e_fail "$name: the program is not on the session bus at $address"
    # The program's own handshake with the bus, Hello and all, is answered: nothing is said.
    err=$(cat "$E2E_WORK/app-$APP_RUNS.err")
    [ -z "$err" ] || e2e_fail "$name: the program wrote to standard error: '$err'"
    activate "$APP_WIN"
    click $EXIT
    app_wait_exit
    [ "$APP_RC" -eq 0 ] || e2e_fail "$name: EXIT ended the program with exit code $APP_RC"
    echo "ok: $name: the program is on that bus"
  fi
done

# A font folder that no system font cache holds: fontconfig writes its user cache into the HOME,
# and that alone is no write of the program's. The fonts come from a configuration of the test's
# own, with the user's cache as its only cache folder, so that nothing of the system's is written.
run=$((APP_RUNS + 1))
home="$E2E_WORK/home-$run"
mkdir -p "$home" "$E2E_WORK/fonts-$run"
cp "$(fc-match -f '%{file}' 'DejaVu Sans')" "$E2E_WORK/fonts-$run/"
cat >"$E2E_WORK/fonts-$run.conf" <<XML
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$E2E_WORK/fonts-$run</dir><cachedir prefix="xdg">fontconfig</cachedir></fontconfig>
XML
app_start -u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME HOME="$home" \
  XDG_RUNTIME_DIR="$E2E_WORK/runtime" DBUS_SESSION_BUS_ADDRESS= FONTCONFIG_FILE="$E2E_WORK/fonts-$run.conf"
activate "$APP_WIN"
click $EXIT
app_wait_exit
[ "$APP_RC" -eq 0 ] || e2e_fail "a font folder no system cache holds: EXIT ended the program with exit code $APP_RC"
compgen -G "$home/.cache/fontconfig/*.cache-*" >/dev/null ||
  e2e_fail "a font folder no system cache holds: fontconfig wrote no cache into the HOME, the case shows nothing"
written=$(own_writes "$home")
[ -z "$written" ] || e2e_fail "a font folder no system cache holds: the program wrote into its HOME: $(tr '\n' ' ' <<<"$written")"
echo "ok: a font folder no system cache holds: fontconfig's cache is the only thing in the HOME"

# --- a session bus that takes the connection and never answers ----------------------------------
# A stopped dbus-daemon, or a broken proxy: the kernel, or the listener, takes the connection, and
# no byte ever comes back. Qt would wait for the bus's answer for ever, in the main thread (Qt 6.8
# while the QApplication is made, Qt 6.4 at the first control); the program asks the bus itself
# before Qt starts and, without an answer within about a second, starts without a bus, saying so
# in one line. SIGTERM while it waits for the answer ends it at
# once. The listener counts the connections it took: only the program's own question may reach it.
# A third argument is what the bus says at once (with Python's escapes), before it stops; a NAME of
# "tcp:PORT" listens on 127.0.0.1.
cat >"$E2E_WORK/silent-bus.py" <<'PY'
import socket, sys
name, count_file = sys.argv[1], sys.argv[2]
says = sys.argv[3].encode().decode("unicode_escape").encode("latin-1") if len(sys.argv) > 3 else b""
if name.startswith("tcp:"):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", int(name[4:])))
else:
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(name.replace("@", "\0", 1) if name.startswith("@") else name)
listener.listen(16)
open(count_file, "w").write("0\n")
taken = []
while True:
    connection, _ = listener.accept()
    taken.append(connection)
    if says:
        connection.sendall(says)
    open(count_file, "w").write("%d\n" % len(taken))
PY

# silent_bus NAME [SAYS]: starts a listener at the socket NAME (a leading @ for the abstract
# namespace) that takes connections and never answers, or says SAYS and then nothing more; its
# count of connections goes to silent-N.count.
silent_bus() {
  SILENT_COUNT="$E2E_WORK/silent-$run.count"
  python3 "$E2E_WORK/silent-bus.py" "$1" "$SILENT_COUNT" "${2:-}" >"$E2E_WORK/silent-$run.log" 2>&1 &
  e2e_track $!
  count_written() { [ -s "$SILENT_COUNT" ]; }
  wait_until "$E2E_TIMEOUT" count_written || e2e_fail "the silent listener at $1 did not start"
}
connections_taken() { cat "$SILENT_COUNT"; }
readonly SILENT_LINE="tremalux: the session bus does not answer; starting without it, out of reach of screen readers"

# Each case: a name, where the silent bus listens ("file", "abstract" or "socket" for
# $XDG_RUNTIME_DIR/bus), what the program's DBUS_SESSION_BUS_ADDRESS holds, and the desktop that
# XDG_CURRENT_DESKTOP names, if any (on GNOME, Qt's theme uses the bus too). The forms of the
# address, and the probe's answer at each (the abstract namespace among them), are the session
# tests' (tests/session/BusProbeTest.cpp); here each way the program finds its bus runs once.
silent_cases=(
  "a silent bus named by DBUS_SESSION_BUS_ADDRESS|file|bus|"
  "a silent bus at \$XDG_RUNTIME_DIR/bus only|socket|unset|"
  "a silent bus on a GNOME desktop|file|bus|GNOME"
)
for row in "${silent_cases[@]}"; do
  IFS='|' read -r name where variable desktop <<<"$row"
  for ending in window signal; do
    run=$((APP_RUNS + 1))
    home="$E2E_WORK/home-$run"
    runtime="$E2E_WORK/runtime-$run"
    mkdir -p "$home"
    mkdir -m 700 "$runtime"
    case $where in
      file) socket="$E2E_WORK/silent-bus-$run" address="unix:path=$socket" ;;
      abstract) socket="@tremalux-e2e-silent-$$-$run" address="unix:abstract=${socket#@}" ;;
      socket) socket="$runtime/bus" address= ;;
    esac
    silent_bus "$socket"
    start_env=(-u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS -u XDG_CONFIG_HOME -u XDG_CACHE_HOME
      -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$runtime")
    [ "$variable" = bus ] && start_env+=(DBUS_SESSION_BUS_ADDRESS="$address")
    start_env+=(XDG_CURRENT_DESKTOP="$desktop")
    if [ "$ending" = window ]; then
      app_start_past_silent "${start_env[@]}"
      [ "$(connections_taken)" = 1 ] ||
        e2e_fail "$name: the silent bus took $(connections_taken) connections, not only the program's question"
      err=$(cat "$E2E_WORK/app-$APP_RUNS.err")
      [ "$err" = "$SILENT_LINE" ] || e2e_fail "$name: standard error is not the one line \"$SILENT_LINE\": '$err'"
      kill -TERM "$APP_PID"
      app_wait_exit
      [ "$APP_RC" -eq 0 ] || e2e_fail "$name: SIGTERM ended the program with exit code $APP_RC"
      echo "ok: $name: the window comes up after $APP_TOOK s without the bus, and one line says so"
    else
      asked() { [ "$(connections_taken)" = 1 ]; }
      app_ends_on_sigterm_while_waiting "$name" bus asked "$run" "${start_env[@]}"
      echo "ok: $name: SIGTERM while the program waits for the bus's answer ends it with 0 within a second"
    fi
  done
done

# --- a session bus that stops half-way, or on tcp ---------------------------------------------
# libdbus waits for each step of the handshake without a limit, not only for the first byte: a bus
# that sends one byte, asks for DATA, or says OK and then never answers the Hello held the start
# for ever, and so did a tcp listener that never answers. Each is passed over as a silent bus is.
tcp_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
halfway_cases=(
  "a bus that sends one byte|file|A"
  "a bus that asks for data|file|DATA\\r\\n"
  "a bus that says OK and stops|file|OK 0123456789abcdef0123456789abcdef\\r\\n"
  "a silent bus on tcp|tcp|"
)
for row in "${halfway_cases[@]}"; do
  IFS='|' read -r name where says <<<"$row"
  run=$((APP_RUNS + 1))
  home="$E2E_WORK/home-$run"
  mkdir -p "$home"
  case $where in
    file) socket="$E2E_WORK/halfway-bus-$run" address="unix:path=$socket" ;;
    tcp) socket="tcp:$tcp_port" address="tcp:host=localhost,port=$tcp_port" ;;
  esac
  silent_bus "$socket" "$says"
  app_start_past_silent -u AT_SPI_BUS_ADDRESS -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME \
    HOME="$home" DBUS_SESSION_BUS_ADDRESS="$address"
  [ "$(connections_taken)" = 1 ] ||
    e2e_fail "$name: the bus took $(connections_taken) connections, not only the program's question"
  err=$(cat "$E2E_WORK/app-$APP_RUNS.err")
  [ "$err" = "$SILENT_LINE" ] || e2e_fail "$name: standard error is not the one line \"$SILENT_LINE\": '$err'"
  kill -TERM "$APP_PID"
  app_wait_exit
  [ "$APP_RC" -eq 0 ] || e2e_fail "$name: SIGTERM ended the program with exit code $APP_RC"
  echo "ok: $name: the window comes up after $APP_TOOK s without the bus, and one line says so"
done

# shellcheck shell=bash
# The X session manager that SESSION_MANAGER names. Qt registers the program with it while the
# QApplication is made, through libSM, and libICE waits for the manager's answer without a limit:
# a manager that takes the connection and never answers (stopped, or hung) would keep the window
# from ever coming up. The program asks the manager itself first and, without an answer within
# about a second, starts without session management, saying so in one line; SIGTERM while it waits
# ends it with 0. A manager that answers still gets the program as its client. The managers here
# are session_manager.py: a silent one that counts the connections it takes, and one that speaks
# ICE and XSMP far enough to register a client. Run by harness.sh, which provides the X server,
# openbox and the helpers.

readonly EXIT="474 195"
readonly MANAGER_LINE="tremalux: the session manager does not answer; starting without it, outside the desktop's saved session"
readonly BUS_LINE="tremalux: the session bus does not answer; starting without it, out of reach of screen readers"
readonly UNREACHABLE_LINE="tremalux: SESSION_MANAGER names no session manager that can be reached; starting without one, outside the desktop's saved session"
host=$(hostname)

# manager MODE SOCKET...: starts session_manager.py on the sockets (a leading @ for the abstract
# namespace); its record (connections taken, or client ids handed out) goes to manager-N.record.
manager() {
  local mode=$1
  shift
  RECORD="$E2E_WORK/manager-$run.record"
  python3 "$E2E_DIR/session_manager.py" "$mode" "$RECORD" "$@" >"$E2E_WORK/manager-$run.log" 2>&1 &
  e2e_track $!
  record_written() { [ -e "$RECORD" ]; }
  wait_until "$E2E_TIMEOUT" record_written || e2e_fail "the session manager at $* did not start"
}
record() { cat "$RECORD"; }

# The program's SM_CLIENT_ID, which Qt writes on its client leader window once it is registered.
client_id_of_window() {
  local leader
  leader=$(xprop -id "$1" WM_CLIENT_LEADER 2>/dev/null | awk '/window id/ { print $NF }')
  [ -n "$leader" ] || return 0
  xprop -id "$leader" SM_CLIENT_ID 2>/dev/null | sed -n 's/^SM_CLIENT_ID(STRING) = "\(.*\)"$/\1/p'
}

# Each case: a name, the sockets the manager listens on, and SESSION_MANAGER, with WORK standing
# for the test's folder. A manager started by a desktop writes its abstract socket first and its
# file second, and listens on both; libICE tries the "local" transport in the abstract namespace
# first and then as a file, "unix" only as a file.
silent_cases=(
  "a silent manager on its abstract socket and its file|@WORK/ice WORK/ice|local/$host:@WORK/ice,unix/$host:WORK/ice"
  "a silent manager on a file, named for the unix transport|WORK/ice|unix/$host:WORK/ice"
  "a silent manager on a file, named for the local transport|WORK/ice|local/$host:WORK/ice"
)
for row in "${silent_cases[@]}"; do
  IFS='|' read -r name sockets address <<<"$row"
  for ending in window signal; do
    run=$((APP_RUNS + 1))
    work="$E2E_WORK/run-$run"
    mkdir -p "$work"
    read -ra socket_list <<<"${sockets//WORK/$work}"
    manager silent "${socket_list[@]}"
    start_env=(-u DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER="${address//WORK/$work}")
    if [ "$ending" = window ]; then
      app_start_past_silent "${start_env[@]}"
      [ "$(record)" = 1 ] ||
        e2e_fail "$name: the manager took $(record) connections, not only the program's question"
      err=$(cat "$E2E_WORK/app-$APP_RUNS.err")
      [ "$err" = "$MANAGER_LINE" ] || e2e_fail "$name: standard error is not the one line \"$MANAGER_LINE\": '$err'"
      [ -z "$(client_id_of_window "$APP_WIN")" ] || e2e_fail "$name: the window names a session client id"
      kill -TERM "$APP_PID"
      app_wait_exit
      [ "$APP_RC" -eq 0 ] || e2e_fail "$name: SIGTERM ended the program with exit code $APP_RC"
      echo "ok: $name: the window comes up after $APP_TOOK s without the manager, and one line says so"
    else
      asked() { [ "$(record)" = 1 ]; }
      app_ends_on_sigterm_while_waiting "$name" manager asked "$run" "${start_env[@]}"
      echo "ok: $name: SIGTERM while the program waits for the manager's answer ends it with 0 within a second"
    fi
  done
done

# --- a manager that stops half-way ---------------------------------------------------------------
# libICE and libSM wait for each answer of the registration's handshake without a limit, not only
# for the first: a manager that sends its ByteOrder message and no more, answers with bytes that
# are no ICE, or goes through ICE's setup and never answers the RegisterClient, held the start for
# ever. So does a listener on tcp that takes the connection and never answers. Each is passed over
# as a silent one is.
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
tcp_port=$(free_port)
halfway_cases=(
  "a manager that stops after its byte order|byteorder|WORK/ice|unix/$host:WORK/ice"
  "a manager that answers with garbage|garbage|@WORK/ice WORK/ice|local/$host:@WORK/ice,unix/$host:WORK/ice"
  "a manager that never answers the registration|noregister|WORK/ice|local/$host:WORK/ice"
  "a silent manager on tcp|silent|tcp:$tcp_port|tcp/$host:$tcp_port"
)
for row in "${halfway_cases[@]}"; do
  IFS='|' read -r name mode sockets address <<<"$row"
  run=$((APP_RUNS + 1))
  work="$E2E_WORK/run-$run"
  mkdir -p "$work"
  read -ra socket_list <<<"${sockets//WORK/$work}"
  manager "$mode" "${socket_list[@]}"
  app_start_past_silent -u DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER="${address//WORK/$work}"
  [ "$(record)" = 1 ] || e2e_fail "$name: the manager took $(record) connections, not only the program's question"
  err=$(cat "$E2E_WORK/app-$APP_RUNS.err")
  [ "$err" = "$MANAGER_LINE" ] || e2e_fail "$name: standard error is not the one line \"$MANAGER_LINE\": '$err'"
  kill -TERM "$APP_PID"
  app_wait_exit
  [ "$APP_RC" -eq 0 ] || e2e_fail "$name: SIGTERM ended the program with exit code $APP_RC"
  echo "ok: $name: the window comes up after $APP_TOOK s without the manager, and one line says so"
done

# --- a SESSION_MANAGER that names no manager here -----------------------------------------------
# Ids that do not parse made libICE and libSM print two to six lines of their own; two hundred ids
# of other hosts printed 201 and held the start 36 s while each host was looked up. The program
# reads the ids by their text, asks none of another host, and starts at once without a manager,
# in one line.
many_hosts=$(for i in $(seq 200); do printf 'tcp/host-%d.example.invalid:5000,' "$i"; done)
nowhere_cases=(
  "only commas|,,,,,"
  "a transport alone|local/"
  "garbage|garbage"
  "a socket of another host|unix/elsewhere.example.invalid:/tmp/.ICE-unix/1"
  "a socket where nothing listens|local/$host:@$E2E_WORK/nobody-listens,unix/$host:$E2E_WORK/nobody-listens"
  "200 ids of other hosts|${many_hosts%,}"
)
for row in "${nowhere_cases[@]}"; do
  IFS='|' read -r name address <<<"$row"
  app_start_past_silent -u DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER="$address"
  err=$(cat "$E2E_WORK/app-$APP_RUNS.err")
  [ "$err" = "$UNREACHABLE_LINE" ] || e2e_fail "$name: standard error is not the one line \"$UNREACHABLE_LINE\": '$err'"
  activate "$APP_WIN"
  click $EXIT
  app_wait_exit
  [ "$APP_RC" -eq 0 ] || e2e_fail "$name: EXIT ended the program with exit code $APP_RC"
  echo "ok: $name: the window comes up after $APP_TOOK s without a manager, and one line says so"
done

# --- a silent manager and a silent session bus --------------------------------------------------
# Both questions go out before either answer is awaited, so the two waits are one; each is passed
# over with its own line.
run=$((APP_RUNS + 1))
work="$E2E_WORK/run-$run"
mkdir -p "$work"
manager silent "@$work/ice" "$work/ice"
manager_record=$RECORD
# session_manager.py's silent mode serves as the silent bus too: it never sends a byte, whatever
# the protocol.
python3 "$E2E_DIR/session_manager.py" silent "$work/bus.record" "$work/bus" >"$E2E_WORK/silent-bus.log" 2>&1 &
e2e_track $!
bus_listening() { [ -e "$work/bus.record" ]; }
wait_until "$E2E_TIMEOUT" bus_listening || e2e_fail "the silent bus did not start"
app_start_past_silent -u AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" \
  SESSION_MANAGER="local/$host:@$work/ice,unix/$host:$work/ice"
[ "$(cat "$manager_record")" = 1 ] && [ "$(cat "$work/bus.record")" = 1 ] ||
  e2e_fail "a silent manager and a silent bus: they took $(cat "$manager_record") and $(cat "$work/bus.record") connections, not one each"
err=$(cat "$E2E_WORK/app-$APP_RUNS.err")
[ "$err" = "$BUS_LINE"$'\n'"$MANAGER_LINE" ] ||
  e2e_fail "a silent manager and a silent bus: standard error is not the bus's line and the manager's: '$err'"
kill -TERM "$APP_PID"
app_wait_exit
[ "$APP_RC" -eq 0 ] || e2e_fail "a silent manager and a silent bus: SIGTERM ended the program with exit code $APP_RC"
echo "ok: a silent manager and a silent bus: the window comes up after $APP_TOOK s without either, one line each"

# --- a manager that answers ---------------------------------------------------------------------
# The program's question is a connection of its own that ends before it registers (its
# RegisterClient names an earlier id that the manager turns away); the client the manager
# registers is Qt's, and its id is the window's SM_CLIENT_ID. Nothing is said. Ids the program
# cannot use before the manager's (of other hosts, or not parsed) do not keep Qt from it.
answer_port=$(free_port)
answer_cases=(
  "a manager that answers on its abstract socket|@WORK/ice WORK/ice|local/$host:@WORK/ice,unix/$host:WORK/ice"
  "a manager that answers on a file|WORK/ice|unix/$host:WORK/ice"
  "a manager that answers behind ids of other hosts|WORK/ice|tcp/elsewhere.example.invalid:5000,garbage,unix/$host:WORK/ice"
  "a manager that answers on tcp|tcp:$answer_port|tcp/127.0.0.1:$answer_port"
)
for row in "${answer_cases[@]}"; do
  IFS='|' read -r name sockets address <<<"$row"
  run=$((APP_RUNS + 1))
  work="$E2E_WORK/run-$run"
  mkdir -p "$work"
  read -ra socket_list <<<"${sockets//WORK/$work}"
  manager answer "${socket_list[@]}"
  app_start -u DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER="${address//WORK/$work}"
  registered() { [ -s "$RECORD" ]; }
  wait_until "$E2E_TIMEOUT" registered || e2e_fail "$name: the program did not register with the manager"
  ids=$(record)
  [ "$(wc -l <<<"$ids")" = 1 ] || e2e_fail "$name: the manager registered more than one client: $(tr '\n' ' ' <<<"$ids")"
  window_id() { [ "$(client_id_of_window "$APP_WIN")" = "$ids" ]; }
  wait_until "$E2E_TIMEOUT" window_id ||
    e2e_fail "$name: the window's SM_CLIENT_ID is '$(client_id_of_window "$APP_WIN")', not the manager's '$ids'"
  err=$(cat "$E2E_WORK/app-$APP_RUNS.err")
  [ -z "$err" ] || e2e_fail "$name: the program wrote to standard error: '$err'"
  activate "$APP_WIN"
  click $EXIT
  app_wait_exit
  [ "$APP_RC" -eq 0 ] || e2e_fail "$name: EXIT ended the program with exit code $APP_RC"
  echo "ok: $name: the program is its client $ids, and says nothing"
done

# shellcheck shell=bash
# The process's signals: SIGTERM and SIGHUP end the program with exit code 0 however many arrive
# and whenever they come (back to back, in a burst, during the start-up, with the X server stopped
# before, during or after the start-up); a SIGHUP that the starter ignored (nohup) stays ignored;
# and a standard error nobody reads does not kill the program.
# Run by harness.sh, which provides the X server, openbox and the helpers.

readonly EXIT="474 195"

ended_with_0() {
  local what=$1
  app_wait_exit
  [ "$APP_RC" -eq 0 ] || e2e_fail "$what: exit code $APP_RC, not 0"
  echo "ok: $what: exit code 0"
}

# --- with the window up -------------------------------------------------------------------------
app_start
kill -TERM "$APP_PID"
# The first may have ended the program already: then there is none left to take the second.
kill -TERM "$APP_PID" 2>/dev/null || true
ended_with_0 "two SIGTERMs back to back"

# A stream of them, without a pause, from the first until the process has gone: whatever the
# program does meanwhile (leaving the loop, destroying the window, ending), one arrives.
app_start
sent=0
while kill -0 "$APP_PID" 2>/dev/null; do
  for signal in TERM HUP; do kill "-$signal" "$APP_PID" 2>/dev/null && sent=$((sent + 1)); done
done
ended_with_0 "$sent SIGTERMs and SIGHUPs until the process had ended"

# nohup starts the program with SIGHUP ignored: it stays ignored, and SIGTERM still ends it.
app_start nohup
readonly SIGHUP_BIT=$((1 << (1 - 1))) SIGTERM_BIT=$((1 << (15 - 1)))
mask() { awk -v line="$1:" '$1 == line { print $2 }' "/proc/$APP_PID/status"; }
ignored=$((16#$(mask SigIgn))) caught=$((16#$(mask SigCgt)))
((ignored & SIGHUP_BIT)) || e2e_fail "under nohup SIGHUP is no longer ignored (SigIgn $(mask SigIgn))"
((caught & SIGTERM_BIT)) || e2e_fail "under nohup SIGTERM is not caught (SigCgt $(mask SigCgt))"
kill -HUP "$APP_PID"
kill -TERM "$APP_PID"
ended_with_0 "under nohup SIGHUP stays ignored, then SIGTERM"

# --- during the start-up ----------------------------------------------------------------------
# strace delivers the signal when the program first calls connect(): its X connection, made while
# the QApplication is being built, well before the window shows. Every further connect() of any
# thread gets one more.
command -v strace >/dev/null || e2e_fail "strace is needed to send a signal at a set point of the start-up"
for signal in TERM HUP; do
  APP_RUNS=$((APP_RUNS + 1))
  ASAN_OPTIONS="$(traced_asan_options)" strace -f -qq -o "$E2E_WORK/strace-$APP_RUNS.log" -e trace=connect -e "inject=connect:signal=$signal:when=1" \
    "$TREMALUX" >"$E2E_WORK/app-$APP_RUNS.log" 2>"$E2E_WORK/app-$APP_RUNS.err" &
  APP_PID=$!
  e2e_track "$APP_PID"
  ended_with_0 "SIG$signal at the program's first connection, during the start-up"
  grep -q "SIG$signal" "$E2E_WORK/strace-$APP_RUNS.log" ||
    e2e_fail "SIG$signal was never delivered: $(cat "$E2E_WORK/strace-$APP_RUNS.log")"
done

# --- a standard error that nobody reads ---------------------------------------------------------
# A pipe whose reader has ended before the program starts; Qt's debug output, switched on, gives
# the program something to write to it from the first moment.
exec {dead_stderr}> >(exec true)
reader=$!
wait "$reader" 2>/dev/null || true
for ending in EXIT SIGTERM; do
  APP_RUNS=$((APP_RUNS + 1))
  QT_LOGGING_RULES='qt.*.debug=true' "$TREMALUX" >"$E2E_WORK/app-$APP_RUNS.log" 2>&"$dead_stderr" &
  APP_PID=$!
  e2e_track "$APP_PID"
  wait_until "$E2E_TIMEOUT" app_find_window ||
    e2e_fail "with a dead standard error: no window ($(app_state))"
  if [ "$ending" = EXIT ]; then
    activate "$APP_WIN"
    click $EXIT
  else
    kill -TERM "$APP_PID"
  fi
  ended_with_0 "with a dead standard error, $ending"
done
exec {dead_stderr}>&-

# --- with the X server stopped ------------------------------------------------------------------
# A frozen X server (kill -STOP on the Xvfb) answers nothing: Qt's start-up waits for its replies
# for ever, and so does anything the loop or the way out asks of it. SIGTERM must still end the
# program: within a second while it starts, and within the grace the program gives its way out
# once the loop runs. The server goes on again whatever way the test ends.
stop_x() { kill -STOP "$XVFB_PID"; }
go_on_x() { kill -CONT "$XVFB_PID" 2>/dev/null || true; }
# shellcheck disable=SC2154  # rc is set in the trap itself
trap 'rc=$?; go_on_x; (exit $rc); e2e_cleanup' EXIT

# The program's first socket is its X connection: with the session bus kept off (an address where
# nothing listens), Qt opens no other before it. No command runs for the check (test -S follows the
# descriptor's link to the socket), so it sees the connection well within the start-up.
has_socket() {
  local fd
  for fd in /proc/"$APP_PID"/fd/*; do [ -S "$fd" ] && return 0; done
  return 1
}

# ended_within SECONDS WHAT: the program ends within SECONDS of now, with 0. (A failure leaves
# through the trap, which lets the server go on.)
ended_within() {
  local limit=$1 what=$2 start=$EPOCHREALTIME elapsed
  while kill -0 "$APP_PID" 2>/dev/null; do
    elapsed=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
    awk -v e="$elapsed" -v l="$limit" 'BEGIN { exit !(e > l) }' && e2e_fail "$what: still running ${elapsed}s after the signal"
    sleep 0.02
  done
  elapsed=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
  APP_RC=0
  wait "$APP_PID" || APP_RC=$?
  [ "$APP_RC" -eq 0 ] || e2e_fail "$what: exit code $APP_RC, not 0"
  echo "ok: $what: ended ${elapsed}s after the signal with exit code 0"
}

# start_bare: the program, without waiting for a window.
start_bare() {
  APP_RUNS=$((APP_RUNS + 1))
  DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null "$TREMALUX" >"$E2E_WORK/app-$APP_RUNS.log" 2>"$E2E_WORK/app-$APP_RUNS.err" &
  APP_PID=$!
  e2e_track "$APP_PID"
}

for signal in TERM HUP; do
  # Stopped before the program starts: it connects (the kernel takes the connection for the
  # server) and waits for the server's first reply.
  stop_x
  start_bare
  wait_until "$E2E_TIMEOUT" has_socket || e2e_fail "the program made no X connection ($(app_state))"
  sleep 0.3
  kill "-$signal" "$APP_PID"
  ended_within 1 "SIG$signal with the X server stopped before the program connected"
  go_on_x

  # Stopped the moment the program's X connection is there: somewhere in Qt's start-up, before
  # the window shows.
  start_bare
  until has_socket; do kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended at start ($(app_state))"; done
  stop_x
  sleep 0.3
  kill "-$signal" "$APP_PID"
  ended_within 1 "SIG$signal with the X server stopped while the program started"
  go_on_x
done

# Stopped with the window up and the loop running: the loop, or the way out, waits on the server;
# the grace the signal set ends the program.
app_start DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null
sleep 0.3
stop_x
kill -TERM "$APP_PID"
ended_within 4 "SIGTERM with the X server stopped while the window was up"
go_on_x

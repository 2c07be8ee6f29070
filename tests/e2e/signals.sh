# The process's signals: SIGTERM and SIGHUP end the program with exit code 0 however many arrive
# and whenever they come (back to back, in a burst, during the start-up); a SIGHUP that the starter
# ignored (nohup) stays ignored; and a standard error nobody reads does not kill the program.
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
kill -TERM "$APP_PID"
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

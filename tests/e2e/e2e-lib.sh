# shellcheck shell=bash
# Helpers for the real-window tests, sourced by harness.sh (and by scripts/screenshot).
# Everything waits by polling a condition up to a generous limit, never by a fixed pause, so a
# slow machine makes a test slower, not red.

# Seconds any single condition may take to come true.
: "${E2E_TIMEOUT:=30}"

# The window's stored place and size on the screen: FORM_LEFT, FORM_TOP, FORM_WIDTH, FORM_HEIGHT.
# shellcheck source=../support/stored-place.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/stored-place.sh"

E2E_PIDS=()

e2e_track() { E2E_PIDS+=("$1"); }

# Ends every tracked process, newest first (the X server last, so its clients go before it),
# prints the logs when the test failed, and removes the work folder.
e2e_cleanup() {
  local rc=$? i pid
  trap - EXIT INT TERM HUP
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${E2E_PIDS[i]}
    kill "$pid" 2>/dev/null || true
    # A process that ignores SIGTERM must not keep the test (or its display) alive.
    local end=$((SECONDS + 10))
    while kill -0 "$pid" 2>/dev/null && ((SECONDS < end)); do sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  # A test that keeps what it made for a look after a failure says so by defining
  # e2e_keep_on_failure.
  if [ "$rc" -ne 0 ] && declare -F e2e_keep_on_failure >/dev/null; then
    e2e_keep_on_failure || true
  fi
  if [ "$rc" -ne 0 ] && [ -n "${E2E_WORK:-}" ] && [ -d "$E2E_WORK" ]; then
    local log
    for log in "$E2E_WORK"/*.log "$E2E_WORK"/*.err; do
      [ -s "$log" ] || continue
      echo "--- $(basename "$log") (last lines) ---" >&2
      tail -n 20 "$log" >&2
    done
  fi
  [ -n "${E2E_WORK:-}" ] && rm -rf "$E2E_WORK"
  exit "$rc"
}

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

e2e_quiet() { "$@" >/dev/null 2>&1; }

# wait_until SECONDS COMMAND [ARGS...]: runs COMMAND until it succeeds; false after SECONDS.
wait_until() {
  local limit=$1 end
  shift
  end=$((SECONDS + limit))
  while :; do
    "$@" && return 0
    ((SECONDS >= end)) && return 1
    sleep 0.2
  done
}

# --- reading the X server ---------------------------------------------------------------------

# Window ids as xdotool prints them (decimal), whatever form xprop used.
dec_id() { printf '%d\n' "$1"; }

# win_geometry WIN: "X Y WIDTH HEIGHT MAP-STATE" with X and Y absolute on the screen.
win_geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X:/ { x = $NF }
    /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF }
    /^ *Height:/ { h = $NF }
    /Map State:/ { m = $NF }
    END { if (m != "") print x, y, w, h, m }'
}

# The window's top-level ancestor: the frame a reparenting window manager put round it.
win_toplevel() {
  local win=$1 parent root
  root=$(dec_id "$(xwininfo -root | awk '/Window id:/ { print $4 }')")
  while :; do
    parent=$(xwininfo -id "$win" -children 2>/dev/null | awk '/Parent window id:/ { print $4 }')
    [ -n "$parent" ] || return 1
    parent=$(dec_id "$parent")
    [ "$parent" = "$root" ] && break
    win=$parent
  done
  echo "$win"
}

# win_prop WIN PROPERTY: the value part of one property (empty when it is not set).
win_prop() {
  xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=:]*[=:] *//p' | head -n 1
}

# ICCCM WM_STATE of a window: Normal, Iconic or Withdrawn.
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state:/ { print $NF }'; }

# win_has_state WIN ATOM: the atom is listed in the window's _NET_WM_STATE.
win_has_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | tr -d ',' | grep -qw -- "$2"; }

# other_window GEOMETRY TEXT: another program's window (an xmessage) at GEOMETRY, waited for;
# OTHER_WIN holds its id.
other_window() {
  xmessage -geometry "$1" -name e2e-other "$2" >"$E2E_WORK/xmessage.log" 2>&1 &
  e2e_track $!
  OTHER_WIN=
  wait_until "$E2E_TIMEOUT" other_window_shown || e2e_fail "the other program's window did not appear"
}
other_window_shown() {
  OTHER_WIN=$(xdotool search --onlyvisible --classname '^e2e-other$' 2>/dev/null | head -n 1)
  [ -n "$OTHER_WIN" ]
}

# The program's window is shown at its stored place with its stored size; APP_GEOMETRY holds what
# it was, for the message when it is not.
app_at_place() {
  APP_GEOMETRY=$(win_geometry "$APP_WIN")
  [ "$APP_GEOMETRY" = "$FORM_LEFT $FORM_TOP $FORM_WIDTH $FORM_HEIGHT IsViewable" ]
}

# The program's window is minimized, as ICCCM or the EWMH says it.
app_minimized() { [ "$(wm_state "$APP_WIN")" = Iconic ] || win_has_state "$APP_WIN" _NET_WM_STATE_HIDDEN; }

active_window() {
  local id
  id=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '/window id/ { print $NF }')
  [ -n "$id" ] && dec_id "$id"
}

# The managed windows from bottom to top, one decimal id a line.
stacking_order() {
  xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# *//p' | tr ',' '\n' |
    while read -r id; do [ -n "$id" ] && dec_id "$id"; done
}

# on_top_of A B: window A lies above window B in the window manager's stacking order.
on_top_of() {
  local order
  order=$(stacking_order)
  awk -v a="$1" -v b="$2" '$1 == a { pa = NR } $1 == b { pb = NR } END { exit !(pa && pb && pa > pb) }' <<<"$order"
}

# --- the program ------------------------------------------------------------------------------

APP_PID=
APP_WIN=
APP_RUNS=0

# app_start [NAME=VALUE...]: starts the program with the extra environment and waits until its
# window is mapped; sets APP_PID and APP_WIN. Its output goes to app-N.log, stderr alone to
# app-N.err (the test of the no-display message reads it).
app_start() {
  APP_RUNS=$((APP_RUNS + 1))
  env "$@" "$TREMALUX" >"$E2E_WORK/app-$APP_RUNS.log" 2>"$E2E_WORK/app-$APP_RUNS.err" &
  APP_PID=$!
  e2e_track "$APP_PID"
  APP_WIN=
  wait_until "$E2E_TIMEOUT" app_find_window ||
    e2e_fail "no mapped window titled TREMALUX from process $APP_PID ($(app_state))"
}

# A session bus or session manager that takes the connection and never answers is passed over
# after the program's one-second wait for its answer. The window must be up within this many
# seconds of the start; the rest is room for a loaded machine (without the wait's limit the window
# never comes).
readonly PASSED_OVER_BOUND=10

# app_start_past_silent [NAME=VALUE...]: app_start in front of a silent server; APP_TOOK holds the
# seconds until the window was mapped, which must be under PASSED_OVER_BOUND.
app_start_past_silent() {
  local started=$EPOCHREALTIME
  app_start "$@"
  APP_TOOK=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
  awk -v t="$APP_TOOK" -v b="$PASSED_OVER_BOUND" 'BEGIN { exit !(t < b) }' ||
    e2e_fail "the window took $APP_TOOK s to come up, not under $PASSED_OVER_BOUND s"
}

app_find_window() {
  kill -0 "$APP_PID" 2>/dev/null || return 1
  local win
  # Qt sets _NET_WM_PID, so only this process's windows match; the title tells the form from
  # Qt's helper windows and from a hint window.
  win=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^TREMALUX$' 2>/dev/null | head -n 1)
  [ -n "$win" ] || return 1
  APP_WIN=$win
}

app_state() {
  if kill -0 "$APP_PID" 2>/dev/null; then echo "still running"; else echo "it has ended"; fi
}

app_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }

# app_caught_up: the program has dealt with everything that reached its window so far. It has read
# every event the X server queued for it (its answer to a window manager's ping, from E2E_PING,
# comes after them), and its main thread then waits for the next one, neither running nor waiting
# for a processor, at three looks in a row 50 ms apart (a wait for a reply of the X server's is
# short). On a busy machine a program may be held up for seconds between an input and its answer
# to it; this waits it out.
app_caught_up() {
  [ -x "${E2E_PING:-}" ] || e2e_fail "E2E_PING names no ping program: '${E2E_PING:-}'"
  "$E2E_PING" "$APP_WIN" "$E2E_TIMEOUT" >>"$E2E_WORK/ping.log" 2>&1 ||
    e2e_fail "the program did not answer a ping within $E2E_TIMEOUT s ($(app_state))"
  main_thread_waits() {
    local look
    for look in 1 2 3; do
      [ "$(app_main_thread_state)" = S ] || return 1
      [ "$look" = 3 ] || sleep 0.05
    done
  }
  wait_until "$E2E_TIMEOUT" main_thread_waits ||
    e2e_fail "the program's main thread never came to rest (state $(app_main_thread_state))"
}

# The scheduler's state of the program's main thread: S while it waits, R while it runs or waits
# for a processor, T while it is stopped.
app_main_thread_state() {
  local stat
  stat=$(cat "/proc/$APP_PID/task/$APP_PID/stat" 2>/dev/null) || return 0
  # The command name is in parentheses and may hold blanks: the state is the field after it.
  stat=${stat##*) }
  echo "${stat%% *}"
}

# app_ends_on_sigterm_while_waiting NAME SERVER ASKED RUN ENV...: starts the program (run number
# RUN) with env ENV..., waits until the command ASKED says it has put its question to the silent
# SERVER, then sends SIGTERM: the program must end with 0 within a second, while it still waits
# for the answer.
app_ends_on_sigterm_while_waiting() {
  local name=$1 server=$2 asked=$3 run=$4 sent
  shift 4
  APP_RUNS=$run
  env "$@" "$TREMALUX" >"$E2E_WORK/app-$run.log" 2>"$E2E_WORK/app-$run.err" &
  APP_PID=$!
  e2e_track "$APP_PID"
  wait_until "$E2E_TIMEOUT" "$asked" || e2e_fail "$name: the program never connected to the silent $server"
  kill -TERM "$APP_PID"
  sent=$EPOCHREALTIME
  gone_within_a_second() {
    app_ended || return 1
    awk -v a="$sent" -v b="$EPOCHREALTIME" 'BEGIN { exit !(b - a < 1) }' || e2e_fail "$name: SIGTERM took over a second"
  }
  wait_until 5 gone_within_a_second || e2e_fail "$name: SIGTERM while the program waited for the $server did not end it"
  APP_RC=0
  wait "$APP_PID" || APP_RC=$?
  [ "$APP_RC" -eq 0 ] || e2e_fail "$name: SIGTERM ended the program with exit code $APP_RC"
}

# app_wait_exit: waits for the program to end and sets APP_RC to its exit status.
app_wait_exit() {
  wait_until "$E2E_TIMEOUT" app_ended || e2e_fail "process $APP_PID did not end"
  APP_RC=0
  wait "$APP_PID" || APP_RC=$?
}

# traced_asan_options: the AddressSanitizer options for a program run under strace. The leak
# check cannot work under ptrace and ends a sanitizer build with exit code 1 instead of its own,
# so it is off for traced runs; the other checks stay, and a normal build ignores the variable.
traced_asan_options() { echo "${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"; }

# --- driving the window -----------------------------------------------------------------------

# click X Y: a left click at X, Y of the program's window (its client area; the window has no
# frame, so this is also its outer area). No --sync: the server takes the fake motion and button
# events in order anyway, and xdotool's wait for a motion hangs when the pointer is there already.
click() {
  xdotool mousemove --window "$APP_WIN" "$1" "$2" click 1 ||
    e2e_fail "xdotool could not click at $1,$2"
}


activate() {
  xdotool windowactivate "$1" 2>/dev/null || true
  is_active() { [ "$(active_window)" = "$1" ]; }
  wait_until "$E2E_TIMEOUT" is_active "$1" || e2e_fail "window $1 did not become active"
}

CLIP_SEQ=0
# Puts a marker of its own into the CLIPBOARD selection and waits until the server has it.
clipboard_mark() {
  CLIP_SEQ=$((CLIP_SEQ + 1))
  CLIP_MARK="e2e-marker-$$-$CLIP_SEQ"
  printf '%s' "$CLIP_MARK" | xclip -selection clipboard -in -quiet >/dev/null 2>&1 &
  e2e_track $!
  clip_is_mark() { [ "$(clipboard)" = "$CLIP_MARK" ]; }
  wait_until "$E2E_TIMEOUT" clip_is_mark || e2e_fail "could not set the clipboard"
}

clipboard() { timeout 5 xclip -out -selection clipboard 2>/dev/null; }

# copy_text X Y: reads a control's text as a person would: a click into it at X, Y of the window,
# Ctrl+A, Ctrl+C, then the clipboard. Leaves the text in COPIED; fails when nothing was copied.
copy_text() {
  clipboard_mark
  click "$1" "$2"
  COPIED=
  copied_something() {
    xdotool key --clearmodifiers ctrl+a ctrl+c 2>/dev/null || return 1
    COPIED=$(clipboard) || return 1
    [ "$COPIED" != "$CLIP_MARK" ]
  }
  wait_until "$E2E_TIMEOUT" copied_something || e2e_fail "nothing was copied from the control at $1,$2"
}

# --- tickets ----------------------------------------------------------------------------------

# ticket_problem LINE COUNT MAXIMUM ORDERED: prints what is wrong with one ticket line (nothing
# when it is right). A ticket is COUNT two-character fields (a blank before a one-digit number)
# joined by "-": distinct numbers from 1 to MAXIMUM, ascending when ORDERED is "ordered". The
# C++ suites' checker reads it (tests/support/TicketCheck.cpp, its path in E2E_TICKET_CHECK); a
# checker that cannot run is a problem too, so that no ticket passes unread.
ticket_problem() {
  local out rc=0
  [ -n "${E2E_TICKET_CHECK:-}" ] || { echo "no ticket checker: E2E_TICKET_CHECK is not set"; return; }
  out=$("$E2E_TICKET_CHECK" "$2" "$3" "$4" "$1" 2>&1) || rc=$?
  case $rc in
    0) [ -z "$out" ] || echo "the ticket checker passed the ticket but said: $out" ;;
    1) echo "${out:-the ticket checker found a problem it did not name}" ;;
    *) echo "the ticket checker failed ($rc): $out" ;;
  esac
}

# is_ascending LINE: the fields of a well-formed ticket line are in ascending order.
is_ascending() {
  [ -z "$(ticket_problem "$1" $(((${#1} + 1) / 3)) 99 ordered)" ]
}

# child_states PID: "CHILD-PID STATE" for each child of PID, read from /proc (procps, and so ps,
# is not on every fresh machine).
child_states() {
  local stat rest fields
  for stat in /proc/[0-9]*/stat; do
    rest=$(cat "$stat" 2>/dev/null) || continue
    # The command name is in parentheses and may hold blanks: the fields after it are
    # state, parent pid, and so on.
    fields=${rest##*) }
    read -r -a fields <<<"$fields"
    [ "${fields[1]:-}" = "$1" ] || continue
    rest=${stat#/proc/}
    echo "${rest%/stat} ${fields[0]}"
  done
}

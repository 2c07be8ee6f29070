# shellcheck shell=bash disable=SC2034
# A private X server, and a window manager on it, for the real-window tests, the package test and
# the benchmarks; sourced, never run. Only bash and the X utilities are needed.
#
#   xvfb_start TRACK PREFIX DEPTH [XVFB-OPTION...]
#       Starts Xvfb with one 1280x1024 screen of DEPTH bits on a display it picks itself
#       (-displayfd: neither a guessed number nor a race with a server started beside it), not
#       listening on TCP, with its output in PREFIX.log and its display number in PREFIX.display.
#       TRACK is a command run with the server's process id at once, before the wait, so that the
#       caller's clean-up ends the server whatever happens next. Waits until the server answers,
#       then sets XVFB_DISPLAY (":N") and XVFB_PID; a server started with -auth is asked with the
#       cookie XVFB_COOKIE. False, with the server ended and XVFB_PROBLEM
#       saying why, when it ended at start-up or did not answer within XVFB_TIMEOUT seconds (30
#       unless set).
#
#   wm_start TRACK LOG COMMAND...
#       Starts the window manager COMMAND on $DISPLAY with its output in LOG, runs TRACK with its
#       process id, and waits until it has taken the screen (_NET_SUPPORTING_WM_CHECK on the root
#       window); sets WM_PID. False, with the window manager ended and XVFB_PROBLEM saying why,
#       when it ended at start-up or did not take the screen within XVFB_TIMEOUT seconds.

# xvfb_wait_for PID WHAT COMMAND...: runs COMMAND every tenth of a second until it succeeds; once
# process PID has ended, or XVFB_TIMEOUT seconds have passed, ends PID, says why in XVFB_PROBLEM
# and is false.
xvfb_wait_for() {
  local pid=$1 what=$2 limit=${XVFB_TIMEOUT:-30}
  local end=$((SECONDS + limit))
  shift 2
  XVFB_PROBLEM=
  until "$@"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      XVFB_PROBLEM="$what ended at start-up"
    elif ((SECONDS >= end)); then
      XVFB_PROBLEM="$what was not ready within $limit s"
    else
      sleep 0.1
      continue
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 1
  done
}

# The server has written its display number and answers there; with XVFB_COOKIE set (a server
# started with -auth), to a client with that cookie, in an authority file PREFIX.xauthority.
xvfb_ready() {
  grep -qsE '^[0-9]+$' "$1" || return 1
  local display
  display=":$(head -n 1 "$1")"
  if [ -n "${XVFB_COOKIE:-}" ]; then
    local authority="${1%.display}.xauthority"
    xauth -q -f "$authority" add "$display" . "$XVFB_COOKIE" 2>/dev/null
    XAUTHORITY="$authority" DISPLAY="$display" xprop -root >/dev/null 2>&1
  else
    DISPLAY="$display" xprop -root >/dev/null 2>&1
  fi
}

xvfb_start() {
  local track=$1 prefix=$2 depth=$3 pid
  shift 3
  : >"$prefix.display"
  Xvfb -displayfd 3 -screen 0 "1280x1024x$depth" -nolisten tcp "$@" 3>"$prefix.display" >"$prefix.log" 2>&1 &
  pid=$!
  "$track" "$pid"
  xvfb_wait_for "$pid" Xvfb xvfb_ready "$prefix.display" || return 1
  XVFB_PID=$pid
  XVFB_DISPLAY=":$(head -n 1 "$prefix.display")"
}

# A window manager has taken the screen: it names its check window on the root window.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

wm_start() {
  local track=$1 log=$2 pid
  shift 2
  "$@" >"$log" 2>&1 &
  pid=$!
  "$track" "$pid"
  xvfb_wait_for "$pid" "the window manager '$*'" wm_ready || return 1
  WM_PID=$pid
}

#!/usr/bin/env bash
# Started where no display can be reached, or where it cannot work (an X server that refuses the
# connection for want of the right X authority, a screen Qt cannot paint on, too few free file
# descriptors), the program must end with exit code 1 and exactly one line on stderr, not with the
# toolkit's abort (a signal and a core dump), a crash, a window that paints nothing, or Xlib's own
# lines before the program's. Where it starts, what a library wrote to stderr while the platform
# started goes out as it came, also when SIGTERM ends the program right then; and a stderr that
# takes nothing does not hold that SIGTERM up.
#
#   nodisplay.sh TREMALUX-BINARY XLIB-WRITES-LIBRARY
# XLIB-WRITES-LIBRARY is xlibwrites.cpp built: preloaded, it writes to stderr from inside the X
# connection.
set -euo pipefail
tremalux=${1:?usage: $0 TREMALUX-BINARY XLIB-WRITES-LIBRARY}
xlibwrites=${2:?usage: $0 TREMALUX-BINARY XLIB-WRITES-LIBRARY}
work=$(mktemp -d "${TMPDIR:-/tmp}/tremalux-nodisplay.XXXXXX")
servers=()
finish() {
  local pid
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${servers[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT
# A crash must show as a signal in the exit status, not leave core files about.
ulimit -c 0

# A display number with no server behind it: no lock file and no socket, from 99 up.
free_display() {
  local n
  for ((n = 99; n < 999; n++)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { echo "$n"; return; }
  done
  return 1
}
nodisplay=$(free_display) || { echo "FAIL: no free display number found" >&2; exit 1; }

# Each case: a name, what its one line must say (an extended regular expression, matched
# ignoring case) and the environment it starts the program in: the caller's, without
# XDG_RUNTIME_DIR as in a bare remote shell (where Qt has one more warning it could print), and
# the changes listed. A platform plugin that is missing is not a missing display, and the line
# must not blame the display for it; a platform that starts without a screen fails the same way.
# The name runs to the first "|", the environment from the last, so the expression between them
# may hold "|" of its own.
display_line='display|X server|X11'
cases=(
  "no DISPLAY and no WAYLAND_DISPLAY|$display_line|-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="
  "DISPLAY naming a display without a server|$display_line|-u WAYLAND_DISPLAY QT_QPA_PLATFORM= DISPLAY=:$nodisplay"
  "a Wayland session with neither compositor nor X server|$display_line|-u DISPLAY QT_QPA_PLATFORM= XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=tremalux-none-$$"
  "a platform plugin that is not installed|^tremalux: cannot start: .*platform plugin \"tremalux-none\"|QT_QPA_PLATFORM=tremalux-none"
  "a framebuffer platform whose device is not there|^tremalux: cannot start: no screen available$|QT_QPA_PLATFORM=linuxfb:fb=/dev/tremalux-none"
)

failed=0
# check_row NAME EXPECTED NOFILE ENV...: runs the program in the environment ENV (changes to the
# caller's, without XDG_RUNTIME_DIR), with at most NOFILE open files unless that is "-", and
# checks for exit code 1 and the one line.
check_row() {
  local name=$1 expected=$2 nofile=$3
  shift 3
  local rc=0 lines problem
  # A generous limit only to turn a hang into a clear failure.
  (
    [ "$nofile" = - ] || ulimit -n "$nofile"
    exec env -u XDG_RUNTIME_DIR "$@" timeout -k 10 120 "$tremalux" >"$work/out" 2>"$work/err" </dev/null
  ) || rc=$?
  lines=$(wc -l <"$work/err")
  # A last line without its newline still counts as a line.
  [ -s "$work/err" ] && [ -n "$(tail -c 1 "$work/err")" ] && lines=$((lines + 1))
  problem=
  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    problem="it hung"
  elif [ "$rc" -gt 128 ]; then
    problem="it ended by signal $((rc - 128))"
  elif [ "$rc" -ne 1 ]; then
    problem="exit code $rc, not 1"
  elif [ "$lines" -ne 1 ]; then
    problem="$lines lines on stderr, not 1"
  elif ! grep -qiE "$expected" "$work/err"; then
    problem="the line does not match /$expected/"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: $name: $problem; stderr was:" >&2
    sed 's/^/    /' "$work/err" >&2
    failed=1
  else
    echo "ok: $name: exit code 1 and the line: $(cat "$work/err")"
  fi
}

for row in "${cases[@]}"; do
  name=${row%%|*}
  rest=${row#*|}
  expected=${rest%|*}
  read -ra env_args <<<"${rest##*|}"
  check_row "$name" "$expected" - "${env_args[@]}"
done

# Qt's own words repeat the platform's name the user gave, and a terminal would act on an escape
# sequence in it: the line shows its control bytes as \xHH.
check_row "a platform name holding an escape sequence" \
  '^tremalux: cannot start: .*platform plugin "\\x1b\[31m"' - QT_QPA_PLATFORM=$'\e[31m'

# Where the user asked Qt to say how it starts, what it said goes out before the one line.
rc=0
env -u XDG_RUNTIME_DIR QT_DEBUG_PLUGINS=1 QT_QPA_PLATFORM=tremalux-none timeout -k 10 120 "$tremalux" \
  >"$work/out" 2>"$work/err" </dev/null || rc=$?
name="a platform plugin that is not installed, with QT_DEBUG_PLUGINS=1"
if [ "$rc" -ne 1 ]; then
  echo "FAIL: $name: exit code $rc, not 1" >&2
  failed=1
elif ! tail -n 1 "$work/err" | grep -qE '^tremalux: cannot start: .*platform plugin "tremalux-none"' ||
  ! grep -q '^qt\.core\.' "$work/err"; then
  echo "FAIL: $name: not Qt's plugin lines and then the one line; stderr was:" >&2
  sed 's/^/    /' "$work/err" >&2
  failed=1
else
  echo "ok: $name: exit code 1, $(($(wc -l <"$work/err") - 1)) lines of Qt's, then the line"
fi

# --- with an X server ---------------------------------------------------------------------------
# shellcheck source=../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
# x_server NAME DEPTH [XVFB-OPTION...]: starts an Xvfb of the given depth, no window manager, and
# sets XVFB_DISPLAY.
track_server() { servers+=("$1"); }
x_server() {
  local name=$1 depth=$2
  shift 2
  xvfb_start track_server "$work/xvfb-$name" "$depth" "$@" \
    || { echo "FAIL: Xvfb $name (depth $depth): $XVFB_PROBLEM" >&2; exit 1; }
}
new_cookie() { od -An -tx1 -N16 /dev/urandom | tr -d ' \n'; }
x_server 8 8
eight=$XVFB_DISPLAY
x_server 16 16
sixteen=$XVFB_DISPLAY
# A server that takes only clients with its cookie (-auth), as a display manager starts it. Its
# authority file may name any display: the server reads every cookie in it.
cookie=$(new_cookie)
xauth -q -f "$work/server-authority-auth" add :0 . "$cookie" 2>/dev/null
XVFB_COOKIE=$cookie x_server auth 24 -auth "$work/server-authority-auth"
with_auth=$XVFB_DISPLAY
xauth -q -f "$work/another-cookie" add "$with_auth" . "$(new_cookie)" 2>/dev/null
head -c 64 /dev/urandom >"$work/no-authority"
# Xlib prints the server's refusal itself; the one line tells it as the cause.
check_row "an X server that wants its cookie, XAUTHORITY naming no file" \
  "^tremalux: cannot open the display: Authorization required, but no authorization protocol specified$" - \
  -u WAYLAND_DISPLAY QT_QPA_PLATFORM= DISPLAY="$with_auth" XAUTHORITY="$work/none"
check_row "an X server that wants its cookie, XAUTHORITY holding another one" \
  "^tremalux: cannot open the display: Invalid MIT-MAGIC-COOKIE-1 key$" - \
  -u WAYLAND_DISPLAY QT_QPA_PLATFORM= DISPLAY="$with_auth" XAUTHORITY="$work/another-cookie"
check_row "an X server that wants its cookie, XAUTHORITY naming a file of random bytes" \
  "^tremalux: cannot open the display: Authorization required, but no authorization protocol specified$" - \
  -u WAYLAND_DISPLAY QT_QPA_PLATFORM= DISPLAY="$with_auth" XAUTHORITY="$work/no-authority"
# On a screen of 8 bits per pixel (a palette) Qt has no image format to paint the window in: every
# paint fails, and the first text cursor crashes Qt.
check_row "an 8-bit palette screen (Xvfb -screen 0 1280x1024x8)" \
  "^tremalux: cannot start: .*cannot paint .*\\(8 bits per pixel\\)" - \
  -u WAYLAND_DISPLAY QT_QPA_PLATFORM= DISPLAY="$eight"
# With the descriptors used up, GLib would abort with a trap once Qt's event loop makes its wake-up.
check_row "8 file descriptors in all (ulimit -n 8), on a screen that works" \
  "^tremalux: cannot start: too many open files: fewer than 32 file descriptors are free \\(ulimit -n is 8\\)$" 8 \
  -u WAYLAND_DISPLAY QT_QPA_PLATFORM= DISPLAY="$sixteen"

# --- where the program starts -------------------------------------------------------------------
# start_up NAME ENV...: the program in the caller's environment changed as ENV says, on the 16-bit
# screen unless ENV names another display; sets app.
start_up() {
  local name=$1
  shift
  env HOME="$work" DISPLAY="$sixteen" QT_QPA_PLATFORM=xcb "$@" timeout -k 10 120 "$tremalux" \
    >"$work/out" 2>"$work/err" </dev/null &
  app=$!
}
# window_up NAME DISPLAY: waits until the program's window shows; false when it does not.
window_up() {
  local end=$((SECONDS + 30))
  until DISPLAY="$2" XAUTHORITY="$work/xvfb-auth.xauthority" xdotool search --onlyvisible --pid "$app" --name '^TREMALUX$' >/dev/null 2>&1; do
    if ! kill -0 "$app" 2>/dev/null || ((SECONDS >= end)); then
      echo "FAIL: $1: no window came up; stderr was:" >&2
      sed 's/^/    /' "$work/err" >&2
      kill "$app" 2>/dev/null || true
      failed=1
      return 1
    fi
    sleep 0.1
  done
}
# ended_by_sigterm NAME: SIGTERM ends the program with 0.
ended_by_sigterm() {
  local rc=0
  kill -TERM "$app"
  wait "$app" || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "FAIL: $1: SIGTERM ended the program with $rc, not 0" >&2
    failed=1
    return 1
  fi
}

# A 16-bit screen is one Qt can paint on: the window comes up, and SIGTERM ends the program as usual.
start_up "a 16-bit screen"
window_up "a 16-bit screen" "$sixteen" && ended_by_sigterm "a 16-bit screen" &&
  echo "ok: a 16-bit screen: the window comes up, and SIGTERM ends the program with 0"

# The right cookie: the server takes the connection.
start_up "the X server's own cookie" DISPLAY="$with_auth" XAUTHORITY="$work/xvfb-auth.xauthority"
window_up "the X server's own cookie" "$with_auth" && ended_by_sigterm "the X server's own cookie" &&
  echo "ok: an X server that wants its cookie, with it in XAUTHORITY: the window comes up"

# What a library writes to stderr from inside the connection while the platform starts goes out
# once the platform has started; and when SIGTERM comes while the program is still starting, it
# goes out before the program ends.
said="e2e: written to stderr from inside XOpenDisplay"
preloaded=(LD_PRELOAD="$xlibwrites" E2E_XLIB_WRITES="$said"
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
name="a library writing to stderr while the platform starts"
start_up "$name" "${preloaded[@]}"
if window_up "$name" "$sixteen"; then
  if ! grep -qxF "$said" "$work/err"; then
    echo "FAIL: $name: its line is not on stderr once the window is up; stderr was:" >&2
    sed 's/^/    /' "$work/err" >&2
    failed=1
  fi
  ended_by_sigterm "$name" && echo "ok: $name: the window comes up, and the line went out as it came"
fi
name="SIGTERM while the platform starts, after a library wrote to stderr"
rm -f "$work/paused"
start_up "$name" "${preloaded[@]}" E2E_XLIB_PAUSE=30 E2E_XLIB_PAUSED="$work/paused"
end=$((SECONDS + 30))
until [ -e "$work/paused" ] || ! kill -0 "$app" 2>/dev/null || ((SECONDS >= end)); do sleep 0.1; done
if [ ! -e "$work/paused" ]; then
  echo "FAIL: $name: the preloaded library was not called" >&2
  failed=1
elif ended_by_sigterm "$name"; then
  if grep -qxF "$said" "$work/err"; then
    echo "ok: $name: exit code 0, and the line went out"
  else
    echo "FAIL: $name: the line it wrote was lost; stderr was:" >&2
    sed 's/^/    /' "$work/err" >&2
    failed=1
  fi
fi
# A standard error that takes nothing (a pipe nobody reads, full): what was held cannot go out,
# and SIGTERM still ends the program at once.
name="SIGTERM while the platform starts, with a full pipe nobody reads as stderr"
mkfifo "$work/full"
exec 7<>"$work/full"
dd if=/dev/zero of="$work/full" bs=4096 count=1024 oflag=nonblock 2>/dev/null || true
rm -f "$work/paused"
env HOME="$work" DISPLAY="$sixteen" QT_QPA_PLATFORM=xcb "${preloaded[@]}" E2E_XLIB_PAUSE=30 \
  E2E_XLIB_PAUSED="$work/paused" "$tremalux" >"$work/out" 2>&7 </dev/null &
app=$!
end=$((SECONDS + 30))
until [ -e "$work/paused" ] || ! kill -0 "$app" 2>/dev/null || ((SECONDS >= end)); do sleep 0.1; done
kill -TERM "$app"
end=$((SECONDS + 5))
while kill -0 "$app" 2>/dev/null && ((SECONDS < end)); do sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
  echo "FAIL: $name: the program is still there 5 s after SIGTERM" >&2
  kill -KILL "$app"
  failed=1
else
  rc=0
  wait "$app" || rc=$?
  if [ "$rc" -eq 0 ]; then
    echo "ok: $name: SIGTERM ended it with 0"
  else
    echo "FAIL: $name: SIGTERM ended the program with $rc, not 0" >&2
    failed=1
  fi
fi
exec 7>&-
exit "$failed"

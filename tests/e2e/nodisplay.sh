#!/usr/bin/env bash
# Started where no display can be reached, the program must end with exit code 1 and exactly one
# line on stderr, not with the toolkit's abort (a signal and a core dump).
#
#   nodisplay.sh TREMALUX-BINARY
set -euo pipefail
tremalux=${1:?usage: $0 TREMALUX-BINARY}
work=$(mktemp -d "${TMPDIR:-/tmp}/tremalux-nodisplay.XXXXXX")
trap 'rm -rf "$work"' EXIT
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
for row in "${cases[@]}"; do
  name=${row%%|*}
  rest=${row#*|}
  expected=${rest%|*}
  read -ra env_args <<<"${rest##*|}"
  rc=0
  # A generous limit only to turn a hang into a clear failure.
  env -u XDG_RUNTIME_DIR "${env_args[@]}" timeout -k 10 120 "$tremalux" \
    >"$work/out" 2>"$work/err" </dev/null || rc=$?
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
done
exit "$failed"

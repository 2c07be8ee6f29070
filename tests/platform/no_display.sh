#!/bin/sh
# $1: a program that constructs the application object. With no display and no platform chosen it
# must print exactly one line and end with code 1, not abort.
probe="$1"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE QT_QPA_PLATFORM= "$probe" 2>&1)
rc=$?
lines=$(printf '%s\n' "$out" | wc -l)
printf 'exit code %s, %s line(s):\n%s\n' "$rc" "$lines" "$out"
[ "$rc" -eq 1 ] || { echo "expected exit code 1"; exit 1; }
[ "$lines" -eq 1 ] || { echo "expected one line"; exit 1; }
printf '%s' "$out" | grep -q 'display' || { echo "the line should say the display cannot be opened"; exit 1; }

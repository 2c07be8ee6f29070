# shellcheck shell=bash
# What the program WEB starts receives: the environment the program itself was started with,
# exactly, whatever the start-up chose for itself (the X11 platform on a Wayland desktop, the
# session bus it keeps off where there is none, the session manager it passes over when that does
# not answer, a scale factor Qt cannot use that it drops, no input method), less the launch ids of
# the program's own start (DESKTOP_STARTUP_ID, XDG_ACTIVATION_TOKEN), which its window used up; and
# the default disposition of SIGPIPE, which the program itself ignores. Beyond the environment it
# gets the program's working folder, umask and ignored signals, no blocked signal, and none of the
# program's own descriptors (its X connection, bus socket, pipes, eventfds, memfd).
# Run by harness.sh, which provides the X server, openbox and the helpers.

readonly WEB="474 135"

# A stand-in for the desktop's handler of web addresses, first on PATH: it copies the environment
# it was started with (as the kernel holds it, before any shell adds to it) and its signal
# dispositions, its open descriptors, working folder and umask, and opens nothing.
mkdir -p "$E2E_WORK/bin"
cat >"$E2E_WORK/bin/xdg-open" <<EOF
#!/bin/sh
tr '\\0' '\\n' </proc/\$\$/environ | sort >'$E2E_WORK/child-env.tmp'
# The shell's own builtins read its status: a command it forked would see the shell while it
# waits for that command, with every signal blocked for the wait.
while IFS= read -r line; do
  case \$line in Sig*) printf '%s\\n' "\$line" ;; esac
done </proc/self/status >'$E2E_WORK/child-signals'
ls -l /proc/\$\$/fd/ >'$E2E_WORK/child-fds' 2>&1
readlink /proc/\$\$/cwd >'$E2E_WORK/child-cwd'
umask >'$E2E_WORK/child-umask'
mv '$E2E_WORK/child-env.tmp' '$E2E_WORK/child-env'
EOF
chmod +x "$E2E_WORK/bin/xdg-open"

child_recorded() { [ -s "$E2E_WORK/child-env" ]; }

# The bit of a signal in the masks of /proc/PID/status.
readonly SIGPIPE_BIT=$((1 << (13 - 1)))
mask_has() { (((16#$1 & $2) != 0)); }
starter_ignores_pipe=false
mask_has "$(awk '/^SigIgn:/ { print $2 }' /proc/$$/status)" $SIGPIPE_BIT && starter_ignores_pipe=true

# Each case: a name, then the environment the program starts in, in full (no variable of the
# harness's comes in, QT_QPA_PLATFORM included, so the program chooses its platform itself).
base="PATH=$E2E_WORK/bin:$PATH DISPLAY=$DISPLAY HOME=$HOME XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR"
# A launcher's ids have the forms their launchers give them: the startup notification's
# "NAME_TIME" with the launch's time, an activation token of the compositor's.
launch_id="DESKTOP_STARTUP_ID=e2e-launcher/tremalux/$$-0-host_TIME12345"
activation="XDG_ACTIVATION_TOKEN=e2e-token-$$"
# Which ids are left out, and that the kept environment is the one the program started with, are
# the session tests' (tests/session/EnvironmentTest.cpp); here the ids run once, on the way a
# child really gets its environment.
# A session manager that takes connections and never answers, which the program passes over.
silent_manager="$E2E_WORK/silent-ice"
python3 "$E2E_DIR/session_manager.py" silent "$E2E_WORK/silent-ice.record" "$silent_manager" \
  >"$E2E_WORK/silent-ice.log" 2>&1 &
e2e_track $!
manager_listening() { [ -S "$silent_manager" ]; }
wait_until "$E2E_TIMEOUT" manager_listening || e2e_fail "the silent session manager did not start"
cases=(
  "an X11 session|$base XDG_SESSION_TYPE=x11"
  "an X11 session whose session manager does not answer|$base XDG_SESSION_TYPE=x11 SESSION_MANAGER=unix/$(hostname):$silent_manager"
  "a Wayland session|$base XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=tremalux-e2e-none"
  "a Wayland session, started with an activation token and a startup id|$base XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=tremalux-e2e-none $activation $launch_id"
  "an X11 session with a QT_SCALE_FACTOR that the program drops for itself|$base XDG_SESSION_TYPE=x11 QT_SCALE_FACTOR=0.01"
  "a GNOME session that names an input method|$base XDG_SESSION_TYPE=x11 XDG_CURRENT_DESKTOP=GNOME QT_IM_MODULE=ibus QT_IM_MODULES=ibus"
)
# The variables of the start environment that the programs started from the window do not get.
spent='^(DESKTOP_STARTUP_ID|XDG_ACTIVATION_TOKEN)='

for row in "${cases[@]}"; do
  name=${row%%|*}
  read -ra start_env <<<"${row#*|}"
  rm -f "$E2E_WORK/child-env" "$E2E_WORK/child-signals"
  app_start -i "${start_env[@]}"
  activate "$APP_WIN"
  click $WEB
  wait_until "$E2E_TIMEOUT" child_recorded || e2e_fail "$name: WEB started no xdg-open"

  printf '%s\n' "${start_env[@]}" | grep -Ev "$spent" | sort >"$E2E_WORK/start-env"
  diff -u "$E2E_WORK/start-env" "$E2E_WORK/child-env" >"$E2E_WORK/env.diff" ||
    e2e_fail "$name: xdg-open got another environment than the program's, less the launch ids (- start, + child):
$(cat "$E2E_WORK/env.diff")"
  spent_given=$(printf '%s\n' "${start_env[@]}" | grep -cE "$spent" || true)
  echo "ok: $name: xdg-open gets the program's own environment, $(wc -l <"$E2E_WORK/child-env") variables, nothing added, $spent_given launch ids left out"

  # The program ignores SIGPIPE; its child must not, unless the program's starter did.
  ignored=$(awk '/^SigIgn:/ { print $2 }' "$E2E_WORK/child-signals")
  mask_has "$(awk '/^SigIgn:/ { print $2 }' "/proc/$APP_PID/status")" $SIGPIPE_BIT ||
    e2e_fail "$name: the program does not ignore SIGPIPE"
  if [ "$starter_ignores_pipe" = false ]; then
    ! mask_has "$ignored" $SIGPIPE_BIT || e2e_fail "$name: xdg-open starts with SIGPIPE ignored (SigIgn $ignored)"
    echo "ok: $name: the program ignores SIGPIPE, xdg-open has the default"
  fi

  # Nothing of the program's own comes along: its sockets, pipes, memfd and event descriptors are
  # closed on exec. The test gives the program plain files as standard output and error, so such a
  # descriptor in the opener is the program's, unless this script holds it too (then the program
  # was started with it, as a test runner's pipe, and hands it on as any starter's).
  leaked=$(grep -E 'socket:|pipe:|anon_inode:|memfd:' "$E2E_WORK/child-fds" | sed 's/.* -> //' |
    grep -vxF -f <(find "/proc/$$/fd" -mindepth 1 -maxdepth 1 -printf '%l\n' 2>/dev/null) || true)
  [ -z "$leaked" ] || e2e_fail "$name: xdg-open inherits descriptors of the program's: $leaked"
  [ "$(cat "$E2E_WORK/child-cwd")" = "$(readlink "/proc/$APP_PID/cwd")" ] ||
    e2e_fail "$name: xdg-open runs in $(cat "$E2E_WORK/child-cwd"), not in the program's folder"
  app_umask=$(awk '/^Umask:/ { print $2 }' "/proc/$APP_PID/status")
  [ "$((8#$(cat "$E2E_WORK/child-umask")))" = "$((8#$app_umask))" ] ||
    e2e_fail "$name: xdg-open has umask $(cat "$E2E_WORK/child-umask"), the program $app_umask"
  blocked=$(awk '/^SigBlk:/ { print $2 }' "$E2E_WORK/child-signals")
  [ "$((16#$blocked))" = 0 ] || e2e_fail "$name: xdg-open starts with signals blocked (SigBlk $blocked)"
  app_ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$APP_PID/status")
  [ "$((16#$ignored | SIGPIPE_BIT))" = "$((16#$app_ignored | SIGPIPE_BIT))" ] ||
    e2e_fail "$name: xdg-open ignores signals $ignored, the program $app_ignored (SIGPIPE aside)"
  echo "ok: $name: xdg-open gets the program's folder, umask and ignored signals, no blocked signal, no descriptor of the program's"

  kill -TERM "$APP_PID"
  app_wait_exit
  [ "$APP_RC" -eq 0 ] || e2e_fail "$name: SIGTERM ended the program with exit code $APP_RC"
done

# shellcheck shell=bash
# The X server, or the window, going away under the program: the user logging off often takes the
# X server before the session's end reaches the program, a client may kill the program's
# connection (xkill), and another client may destroy the window alone (xdotool windowclose).
# Each ends the program with exit code 0, as the end of the session and closing the window do: a
# lost connection with the one line below on standard error and nothing of Qt's, a destroyed
# window without a word. The server itself goes last, since the test's other cases need it.
# Run by harness.sh, which provides the X server, openbox and the helpers.

readonly LOST_LINE="tremalux: the X server closed the connection; ending"

# ended_with_0_saying WHAT LINE: the program ends with 0, and standard error is LINE alone (empty:
# nothing at all).
ended_with_0_saying() {
  local what=$1 line=$2 err="$E2E_WORK/app-$APP_RUNS.err"
  app_wait_exit
  [ "$APP_RC" -eq 0 ] || e2e_fail "$what: exit code $APP_RC, not 0; standard error: '$(cat "$err")'"
  if [ -z "$line" ]; then
    [ ! -s "$err" ] || e2e_fail "$what: standard error is not empty: '$(cat "$err")'"
  else
    [ "$(cat "$err")" = "$line" ] || e2e_fail "$what: standard error is not the one line '$line': '$(cat "$err")'"
  fi
  echo "ok: $what: exit code 0${line:+, and the line '$line'}"
}

# The connection killed by another client. The second time the user's logging rules silence Qt's
# warnings, so the program hears of the broken connection only as Qt ends the process.
for rules in "" "*.warning=false"; do
  app_start ${rules:+QT_LOGGING_RULES="$rules"}
  xkill -id "$APP_WIN" >/dev/null 2>&1 || e2e_fail "xkill could not kill the program's connection"
  ended_with_0_saying "xkill of the program's connection${rules:+ (QT_LOGGING_RULES=$rules)}" "$LOST_LINE"
done

# The window destroyed by another client, the program's connection left as it was: the program
# has nothing left to show, and ends as closing the window ends it.
app_start
xdotool windowclose "$APP_WIN" || e2e_fail "xdotool could not destroy the window"
ended_with_0_saying "the window destroyed by another client" ""

# The X server killed under the running program.
app_start
kill -TERM "$XVFB_PID"
ended_with_0_saying "the X server killed under the program" "$LOST_LINE"

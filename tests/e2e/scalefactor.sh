# shellcheck shell=bash
# A QT_SCALE_FACTOR that Qt cannot paint at (0, a hundredth, nan, ...) would leave every window
# blank, and the start-up would end blaming the screen's pixel format. The program drops it: the
# window comes up at scale 1, at its stored place, a CHOOSE press works, and standard error holds
# the one line that says so. A factor Qt can use, the smallest one included, is used as it is and
# not mentioned. (That the programs the window starts still get the factor: childenv.sh.)
# Run by harness.sh, which provides the X server, openbox and the helpers.

readonly CHOOSE="474 76" TEXT_AREA="200 60"

# stderr_is TEXT: the program's standard error is exactly TEXT (empty: nothing at all).
stderr_is() {
  local err="$E2E_WORK/app-$APP_RUNS.err"
  if [ -z "$1" ]; then [ ! -s "$err" ]; else [ "$(cat "$err")" = "$1" ] && [ "$(wc -l <"$err")" -eq 1 ]; fi
}

for factor in 0 0.01 nan inf -1 0.49 1e308; do
  app_start "QT_SCALE_FACTOR=$factor"
  wait_until "$E2E_TIMEOUT" app_at_place ||
    e2e_fail "QT_SCALE_FACTOR=$factor: the window is not at its place at scale 1: '$(win_geometry "$APP_WIN")'"
  line="tremalux: QT_SCALE_FACTOR=$factor cannot be used; starting at scale 1"
  stderr_is "$line" ||
    e2e_fail "QT_SCALE_FACTOR=$factor: standard error is not the one line '$line': '$(cat "$E2E_WORK/app-$APP_RUNS.err")'"
  if [ "$factor" = 0.01 ]; then
    activate "$APP_WIN"
    click $CHOOSE
    copy_text $TEXT_AREA
    problem=$(ticket_problem "$COPIED" 6 49 ordered)
    [ -z "$problem" ] || e2e_fail "QT_SCALE_FACTOR=$factor: CHOOSE added no ticket: $problem"
  fi
  kill -TERM "$APP_PID"
  app_wait_exit
  [ "$APP_RC" -eq 0 ] || e2e_fail "QT_SCALE_FACTOR=$factor: SIGTERM ended the program with $APP_RC"
  echo "ok: QT_SCALE_FACTOR=$factor: the window comes up at scale 1 at its place, and the line: $line"
done

# The smallest factor Qt paints at is used: the window at half its place and size, a half pixel
# rounded up.
app_start QT_SCALE_FACTOR=0.5
half="$(((FORM_LEFT + 1) / 2)) $(((FORM_TOP + 1) / 2)) $(((FORM_WIDTH + 1) / 2)) $(((FORM_HEIGHT + 1) / 2)) IsViewable"
at_half() { [ "$(win_geometry "$APP_WIN")" = "$half" ]; }
wait_until "$E2E_TIMEOUT" at_half || e2e_fail "QT_SCALE_FACTOR=0.5: the window is at '$(win_geometry "$APP_WIN")', not '$half'"
stderr_is "" || e2e_fail "QT_SCALE_FACTOR=0.5: standard error is not empty: '$(cat "$E2E_WORK/app-$APP_RUNS.err")'"
kill -TERM "$APP_PID"
app_wait_exit
echo "ok: QT_SCALE_FACTOR=0.5: the window comes up at half scale ($half), nothing said"

# shellcheck shell=bash
# A QT_SCALE_FACTOR that Qt cannot paint at (0, a hundredth, nan, ...) would leave every window
# blank, and the start-up would end blaming the screen's pixel format. The program drops it: the
# window comes up at scale 1, at its stored place, a CHOOSE press works, and standard error holds
# the one line that says so. A factor Qt can use, the smallest one included, is used as it is and
# not mentioned; so are screen factors (QT_SCREEN_SCALE_FACTORS), and a scale at which the window
# would be larger than the screen is bounded to it. (That the programs the window starts still get
# the factor: childenv.sh.)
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

# QT_SCREEN_SCALE_FACTORS scales each screen, times QT_SCALE_FACTOR: a product Qt cannot paint at
# is passed over as QT_SCALE_FACTOR is, with one line that names the variable, and the window comes
# up at the scale that stays (QT_SCALE_FACTOR's, or 1), at its place.
# scaled F: the stored place and size at scale F as Qt rounds them, as win_geometry gives them.
scaled() {
  awk -v f="$1" -v l="$FORM_LEFT" -v t="$FORM_TOP" -v w="$FORM_WIDTH" -v h="$FORM_HEIGHT" \
    'function r(x) { return int(x * f + 0.5) } BEGIN { print r(l), r(t), r(w), r(h), "IsViewable" }'
}
screen_cases=(
  "1|QT_SCREEN_SCALE_FACTORS=0.4"
  "1|QT_SCREEN_SCALE_FACTORS=1e9"
  "1|QT_SCREEN_SCALE_FACTORS=DP-1=2;screen=0.1"
  "0.6|QT_SCALE_FACTOR=0.6 QT_SCREEN_SCALE_FACTORS=0.6"
)
for row in "${screen_cases[@]}"; do
  IFS='|' read -r scale settings <<<"$row"
  read -r -a assignments <<<"$settings"
  app_start "${assignments[@]}"
  place=$(scaled "$scale")
  at_scaled_place() { [ "$(win_geometry "$APP_WIN")" = "$place" ]; }
  wait_until "$E2E_TIMEOUT" at_scaled_place ||
    e2e_fail "$settings: the window is at '$(win_geometry "$APP_WIN")', not at its place at scale $scale: '$place'"
  screens=${settings##*QT_SCREEN_SCALE_FACTORS=}
  line="tremalux: QT_SCREEN_SCALE_FACTORS=$screens cannot be used; starting without it"
  stderr_is "$line" || e2e_fail "$settings: standard error is not the one line '$line': '$(cat "$E2E_WORK/app-$APP_RUNS.err")'"
  kill -TERM "$APP_PID"
  app_wait_exit
  echo "ok: $settings: the window comes up at scale $scale at its place, and the line: $line"
done

# A scale at which the window is larger than the 1280 x 1024 screen (from QT_SCALE_FACTOR, or from
# the font resolution QT_FONT_DPI) is bounded to the one at which it is as wide as the screen: the
# window lies wholly on the screen, moved in to fit, one line says so, and EXIT, at the window's
# right, ends the program.
fit=$(awk 'BEGIN { print 1280 / 522 }')
place=$(scaled "$fit")
place="0 ${place#* }"
for settings in QT_SCALE_FACTOR=62 QT_SCALE_FACTOR=3 QT_FONT_DPI=100000; do
  app_start "$settings"
  on_screen() { [ "$(win_geometry "$APP_WIN")" = "$place" ]; }
  wait_until "$E2E_TIMEOUT" on_screen ||
    e2e_fail "$settings: the window is at '$(win_geometry "$APP_WIN")', not bounded to the screen at '$place'"
  err=$(cat "$E2E_WORK/app-$APP_RUNS.err")
  [[ "$err" =~ ^"tremalux: at scale "[0-9.]+" the window is larger than the screen (1280x1024); starting at scale 2.45"$ ]] ||
    e2e_fail "$settings: standard error is not the one line of the bounded scale: '$err'"
  activate "$APP_WIN"
  read -r exit_x exit_y < <(awk -v f="$fit" 'BEGIN { print int(474 * f), int(195 * f) }')
  click "$exit_x" "$exit_y"
  app_wait_exit
  [ "$APP_RC" -eq 0 ] || e2e_fail "$settings: EXIT ended the program with $APP_RC"
  echo "ok: $settings: the window is bounded to the screen at $place, says so, and EXIT ends it: $err"
done

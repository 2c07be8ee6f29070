# shellcheck shell=bash
# Started without some of its standard descriptors (`tremalux >&- 2>&-`), the program runs as it
# does with them: the window comes up, a CHOOSE press adds its ticket, and EXIT ends it with 0. The
# descriptors it opens itself (its pipe, the X connection) must not take the free numbers 0 to 2,
# where a line written to standard error would land in them: into the pipe the session-end signals
# use, ending the program, or into the X protocol stream, where no window ever comes up. Qt writes
# such lines at any time (a screen reader's queries make it warn); here it logs every pointer
# event (QT_LOGGING_RULES), and with no XDG_RUNTIME_DIR it warns as it starts.
# Run by harness.sh, which provides the X server, openbox and the helpers.

readonly CHOOSE="474 76" TEXT_AREA="200 60" EXIT="474 195"
readonly LOG_POINTER="QT_LOGGING_RULES=qt.qpa.input.events=true"

# start_without WHICH ENV...: the program with the standard descriptors WHICH names closed
# ("1 2", "0 2", "0 1 2"), in the environment changed as ENV says.
start_without() {
  local which=$1
  shift
  APP_RUNS=$((APP_RUNS + 1))
  case $which in
    "1 2") env "$@" "$TREMALUX" >&- 2>&- & ;;
    "0 2") env "$@" "$TREMALUX" <&- 2>&- & ;;
    "0 1 2") env "$@" "$TREMALUX" <&- >&- 2>&- & ;;
    *) e2e_fail "no such case: $which" ;;
  esac
  APP_PID=$!
  e2e_track "$APP_PID"
  APP_WIN=
  wait_until "$E2E_TIMEOUT" app_find_window ||
    e2e_fail "started without descriptors $which: no window came up ($(app_state))"
}

cases=(
  "1 2|$LOG_POINTER"
  "0 2|$LOG_POINTER"
  "0 1 2|-u XDG_RUNTIME_DIR $LOG_POINTER"
)
for row in "${cases[@]}"; do
  which=${row%%|*}
  read -r -a environment <<<"${row#*|}"
  start_without "$which" "${environment[@]}"
  wait_until "$E2E_TIMEOUT" app_at_place || e2e_fail "without $which: the window is not at its place"
  for descriptor in $which; do
    [ "$(readlink "/proc/$APP_PID/fd/$descriptor")" = /dev/null ] ||
      e2e_fail "without $which: descriptor $descriptor is $(readlink "/proc/$APP_PID/fd/$descriptor"), not /dev/null"
  done
  activate "$APP_WIN"
  click $CHOOSE
  copy_text $TEXT_AREA
  app_ended && e2e_fail "without $which: the program ended after a CHOOSE press"
  problem=$(ticket_problem "$COPIED" 6 49 ordered)
  [ -z "$problem" ] || e2e_fail "without $which: the text area holds no ticket: $problem"
  click $EXIT
  app_wait_exit
  [ "$APP_RC" -eq 0 ] || e2e_fail "without $which: EXIT ended the program with $APP_RC"
  echo "ok: started without descriptors $which: the window came up, CHOOSE added '$COPIED', EXIT ended it with 0"
done

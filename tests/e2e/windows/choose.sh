# shellcheck shell=bash
# CHOOSE under Wine, read back as a person would (select all, copy, read the X clipboard): one
# press adds one ticket of 6 distinct numbers from 1 to 49 in ascending order, as the window
# starts with order ticked. Run by harness.sh.

app_start
wait_until "$E2E_TIMEOUT" app_at_place || e2e_fail "window not at its place: '$APP_GEOMETRY'"

click 474 76
# The text area holds one line once the press has reached it.
one_line() {
  copy_text 220 110
  [ "$(wc -l <<<"$COPIED")" -eq 1 ] && [ -n "$COPIED" ]
}
wait_until "$E2E_TIMEOUT" one_line || e2e_fail "the text area does not hold one line after CHOOSE: '$COPIED'"
ticket=${COPIED%$'\r'}
problem=$(ticket_problem "$ticket" 6 49 ordered)
[ -z "$problem" ] || e2e_fail "CHOOSE added a wrong ticket: $problem"
echo "ok: CHOOSE adds one ticket of 6 numbers from 1 to 49 in ascending order: '$ticket'"

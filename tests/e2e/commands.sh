# shellcheck shell=bash
# The commands through the real window, read back as a person would (select all, copy, read the
# clipboard): CHOOSE puts tickets into the text area, WEB hands the home page address to the
# desktop's handler, the lines survive a minimize, EXIT ends with code 0 and the next start shows
# the start values again. Run by harness.sh, which provides the X server, openbox and the helpers.
#
# E2E_HOME_PAGE is the address WEB must open, from the build's publisher settings.
: "${E2E_HOME_PAGE:=http://www.tremalux.example/index.htm}"

# Points in the window (its client area).
readonly TEXT_AREA="220 110" SPIN_MAXIMUM="81 190" SPIN_COUNT="349 190" ORDER_BOX="463 221"
readonly CHOOSE="474 76" WEB="474 135" EXIT="474 195" LINK_BUTTON="228 189" BANNER="20 25"

# A stand-in for the desktop's handler of web addresses: it records each call, one line per call
# with the argument count and every argument in brackets, and opens nothing.
mkdir -p "$E2E_WORK/bin"
WEB_CALLS="$E2E_WORK/web-calls.txt"
: >"$WEB_CALLS"
cat >"$E2E_WORK/bin/xdg-open" <<EOF
#!/bin/sh
{ printf '%s' "\$#"; for a in "\$@"; do printf ' [%s]' "\$a"; done; echo; } >>'$WEB_CALLS'
EOF
chmod +x "$E2E_WORK/bin/xdg-open"
APP_PATH="$E2E_WORK/bin:$PATH"

# area_lines N: copies the text area until it holds N lines; they end up in AREA.
area_lines() {
  local want=$1
  AREA=()
  holds_lines() {
    copy_text $TEXT_AREA
    mapfile -t AREA <<<"$COPIED"
    [ "${#AREA[@]}" -eq "$want" ]
  }
  wait_until "$E2E_TIMEOUT" holds_lines ||
    e2e_fail "the text area holds ${#AREA[@]} lines, not $want: '$COPIED'"
}

spin_reads() {
  local what=$1 point=$2 want=$3
  copy_text $point
  [ "$COPIED" = "$want" ] || e2e_fail "$what shows '$COPIED', not $want"
}

# choose N: one press of CHOOSE, then waits until the text area holds N lines. Waiting for each
# line before the next press also keeps two presses from making one double click.
choose() {
  activate "$APP_WIN"
  click $CHOOSE
  area_lines "$1"
}

start_values() {
  local when=$1
  spin_reads "$when: the maximum" "$SPIN_MAXIMUM" 49
  spin_reads "$when: the count" "$SPIN_COUNT" 6
  echo "ok: $when: the spin editors show 49 and 6"
}

# --- first run ----------------------------------------------------------------------------------
app_start PATH="$APP_PATH"
activate "$APP_WIN"
start_values "at start"

choose 1
problem=$(ticket_problem "${AREA[0]}" 6 49 ordered)
[ -z "$problem" ] || e2e_fail "CHOOSE: $problem"
first=${AREA[0]}
echo "ok: CHOOSE puts a ticket into the text area: '$first'"

choose 2
choose 3
[ "${AREA[0]}" = "$first" ] || e2e_fail "the first ticket changed from '$first' to '${AREA[0]}'"
for line in "${AREA[@]}"; do
  problem=$(ticket_problem "$line" 6 49 ordered)
  [ -z "$problem" ] || e2e_fail "CHOOSE: $problem"
done
echo "ok: three presses give three ordered tickets, the first unchanged"

# Unticked, the numbers stay in the order drawn: among three tickets one is out of order (all
# three ascending by chance has a probability of 1 in 720^3).
activate "$APP_WIN"
click $ORDER_BOX
choose 4
choose 5
choose 6
unordered=0
for line in "${AREA[@]:3}"; do
  problem=$(ticket_problem "$line" 6 49 any)
  [ -z "$problem" ] || e2e_fail "CHOOSE unticked: $problem"
  is_ascending "$line" || unordered=$((unordered + 1))
done
[ "$unordered" -gt 0 ] || e2e_fail "with the box unticked every ticket is still ascending: ${AREA[*]:3}"
echo "ok: with the box unticked the tickets keep the order drawn"

# Values away from the start ones, so the next start must reset them to show anything.
copy_text $SPIN_MAXIMUM
xdotool key Up
spin_reads "Up in the maximum" "$SPIN_MAXIMUM" 50
copy_text $SPIN_COUNT
xdotool key Up
spin_reads "Up in the count" "$SPIN_COUNT" 7

# WEB, from the WEB button and from the link button: the handler gets exactly the address.
before=("${AREA[@]}")
web_calls_are() { [ "$(wc -l <"$WEB_CALLS")" -eq "$1" ]; }
for row in "WEB button:$WEB" "link button:$LINK_BUTTON"; do
  IFS=: read -r what point <<<"$row"
  calls=$(wc -l <"$WEB_CALLS")
  activate "$APP_WIN"
  click $point
  wait_until "$E2E_TIMEOUT" web_calls_are $((calls + 1)) ||
    e2e_fail "$what: the desktop's handler was not started once (calls: '$(cat "$WEB_CALLS")')"
  call=$(tail -n 1 "$WEB_CALLS")
  [ "$call" = "1 [$E2E_HOME_PAGE]" ] ||
    e2e_fail "$what: the handler got '$call', not the one argument $E2E_HOME_PAGE"
  echo "ok: $what starts the desktop's handler with $E2E_HOME_PAGE"
done
# The handler ran in a process of its own and is not left behind as a zombie of ours.
no_zombie_children() { ! child_states "$APP_PID" | grep -q " Z$"; }
wait_until "$E2E_TIMEOUT" no_zombie_children ||
  e2e_fail "the program keeps zombie children: $(child_states "$APP_PID" | tr "\n" ";")"
area_lines 6
[ "${AREA[*]}" = "${before[*]}" ] || e2e_fail "WEB changed the text area"
echo "ok: no zombie left, the text area unchanged"

# The lines survive a minimize and restore.
activate "$APP_WIN"
click $BANNER
wait_until "$E2E_TIMEOUT" app_minimized || e2e_fail "the banner did not minimize the window"
activate "$APP_WIN"
area_lines 6
[ "${AREA[*]}" = "${before[*]}" ] || e2e_fail "the text area changed over a minimize and restore"
echo "ok: the restored window holds all its lines"

activate "$APP_WIN"
click $EXIT
app_wait_exit
[ "$APP_RC" -eq 0 ] || e2e_fail "EXIT ended the program with exit code $APP_RC"
echo "ok: EXIT ends the program with exit code 0"

# --- the next start keeps nothing of the first -------------------------------------------------
app_start PATH="$APP_PATH"
activate "$APP_WIN"
start_values "at the next start"
# An area that was empty holds exactly the new tickets after three presses, and the box is
# ticked again: all three ascending (unticked, that would happen by chance once in 720^3).
choose 1
choose 2
choose 3
for line in "${AREA[@]}"; do
  problem=$(ticket_problem "$line" 6 49 ordered)
  [ -z "$problem" ] || e2e_fail "at the next start: $problem"
done
echo "ok: at the next start the text area starts empty and the box ticked"

activate "$APP_WIN"
click $EXIT
app_wait_exit
[ "$APP_RC" -eq 0 ] || e2e_fail "EXIT ended the second run with exit code $APP_RC"

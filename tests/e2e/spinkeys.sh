# shellcheck shell=bash
# The spin editors take no typed character in the real window, whatever modifier is held: Super
# and Ctrl+Alt keys, which an X11 keyboard delivers with their character, leave the field as it
# was, while Delete, Up, and the undo and redo of a Delete still work. Run by harness.sh, which
# provides the X server, openbox and the helpers.

# Points in the window (its client area).
readonly SPIN_MAXIMUM="81 190" SPIN_COUNT="349 190" TEXT_AREA="220 110"

field_shows() {
  local what=$1 point=$2 want=$3
  copy_text $point
  [ "$COPIED" = "$want" ] || e2e_fail "$what: the field shows '$COPIED', not '$want'"
}

app_start
activate "$APP_WIN"

# The count, 6: the caret after the digit leaves room for one more character.
click $SPIN_COUNT
xdotool key --clearmodifiers End super+x super+y
click $TEXT_AREA
field_shows "Super+x, Super+y in the count" "$SPIN_COUNT" 6
echo "ok: Super+x and Super+y type nothing into the count"

# The middle button pastes the X selection into a text field; the count's field takes none. The
# selection is ours (a digit that would make 6 into 67 or 76) right before the middle click, and
# the field is read back only after the program has taken the click.
click $SPIN_COUNT
printf 7 | xclip -selection primary -in -quiet >/dev/null 2>&1 &
paster=$!
primary_is_ours() { [ "$(timeout 5 xclip -out -selection primary 2>/dev/null)" = 7 ]; }
wait_until "$E2E_TIMEOUT" primary_is_ours || e2e_fail "the X selection could not be set for the middle click"
xdotool mousemove --window "$APP_WIN" $SPIN_COUNT click 2 || e2e_fail "xdotool could not middle-click the count"
app_caught_up
kill "$paster" 2>/dev/null
wait "$paster" 2>/dev/null || true
click $TEXT_AREA
field_shows "a middle click on the count with the selection 7" "$SPIN_COUNT" 6
echo "ok: the middle button pastes nothing into the count"

# A typed digit and Backspace are each refused with the beep; End, the clicks and the copy ring
# nothing. The copy that reads the field back comes after the program has taken the keys.
"$E2E_BELLWATCH" >"$E2E_WORK/bells" 2>"$E2E_WORK/bellwatch.log" &
bellwatch=$!
bellwatch_ready() { grep -qx ready "$E2E_WORK/bells"; }
wait_until "$E2E_TIMEOUT" bellwatch_ready || e2e_fail "the bell watch did not start: $(cat "$E2E_WORK/bellwatch.log")"
click $SPIN_COUNT
xdotool key --clearmodifiers End 7 BackSpace
field_shows "End, 7, Backspace in the count" "$SPIN_COUNT" 6
kill -TERM "$bellwatch"
wait "$bellwatch" || e2e_fail "the bell watch failed: $(cat "$E2E_WORK/bellwatch.log")"
bells=$(tail -n 1 "$E2E_WORK/bells")
[ "$bells" = 2 ] || e2e_fail "End, 7, Backspace in the count rang the bell $bells times, not twice (7 and Backspace)"
echo "ok: a typed digit and Backspace beep in the count"

# The maximum, 49, shortened to 9 by Delete: Ctrl+Alt+1 must not make it 19.
click $SPIN_MAXIMUM
xdotool key --clearmodifiers Home Delete ctrl+alt+1 ctrl+alt+0
click $TEXT_AREA
field_shows "Home, Delete, Ctrl+Alt+1, Ctrl+Alt+0 in the maximum" "$SPIN_MAXIMUM" 9
echo "ok: Delete still shortens the maximum; Ctrl+Alt+1 and Ctrl+Alt+0 type nothing"

# The field still steps.
click $SPIN_MAXIMUM
xdotool key --clearmodifiers Up
field_shows "Up after the refused keys" "$SPIN_MAXIMUM" 10
echo "ok: Up still steps the maximum"

# Undo and redo give back and take again what Delete did: 10 shortened to 1 by Delete, back to 10
# with Ctrl+Z, 1 again with Ctrl+Shift+Z.
click $SPIN_MAXIMUM
xdotool key --clearmodifiers End Left Delete
field_shows "End, Left, Delete in the maximum" "$SPIN_MAXIMUM" 1
xdotool key --clearmodifiers ctrl+z
field_shows "Ctrl+Z after the Delete" "$SPIN_MAXIMUM" 10
xdotool key --clearmodifiers ctrl+shift+z
field_shows "Ctrl+Shift+Z after the undo" "$SPIN_MAXIMUM" 1
xdotool key --clearmodifiers ctrl+z
field_shows "Ctrl+Z after the redo" "$SPIN_MAXIMUM" 10
echo "ok: Ctrl+Z undoes the Delete in the maximum and Ctrl+Shift+Z redoes it"

activate "$APP_WIN"
click 474 195
app_wait_exit
[ "$APP_RC" -eq 0 ] || e2e_fail "EXIT ended the program with exit code $APP_RC"

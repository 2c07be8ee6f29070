# shellcheck shell=bash
# The window keeps its own look on every desktop. Grabbed under the default settings, in a GNOME
# session with a dark GTK theme, under Qt's GTK 3 platform theme named by the user with a dark GTK
# theme (a dark palette) and with a large GTK desktop font,
# under another Qt style chosen with QT_STYLE_OVERRIDE, and under a style plugin that hands Qt a
# dark palette of its own (darkstyle/, as a desktop installs one), it shows the same pixels: at rest
# behind another program's window, and in use (active, the focus on the check box, the text area
# full with both scroll bars, the pointer resting on its vertical scroll bar).
# A grab waits until the program has dealt with all it was sent, not only until its pixels stop
# changing: on a busy machine the program may be held up long enough that a window which has not
# yet answered the last input (the focus gone to another window, the pointer come to rest on the
# scroll bar) keeps its pixels for a second and more. Every row but the default one holds the
# program up so, stopped for two seconds right before the last input of each state: a grab taken
# before the program answered would differ from the default row's.
# When a grab differs, or the test fails before, the grabs (and an image of each difference) are
# kept in a folder of their own under E2E_KEEP_FAILED (the build's tests/e2e/failed), and the
# test names it. Run by harness.sh, which provides the X server, openbox, the helpers, and a HOME
# and XDG folders of the test's own, so that no desktop setting of the user's reaches the program.

# Points in the window (its client area).
readonly SPIN_MAXIMUM="81 190" SPIN_COUNT="349 190" CHOOSE="474 76" VERTICAL_BAR="424 100"

# A GTK set-up of its own for the font row: a large serif as the desktop's font.
mkdir -p "$E2E_WORK/gtk-font/gtk-3.0"
printf '[Settings]\ngtk-font-name=DejaVu Serif 14\n' >"$E2E_WORK/gtk-font/gtk-3.0/settings.ini"

settings=(
  "default:"
  "gnome-dark:XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome DESKTOP_SESSION=gnome GTK_THEME=Adwaita:dark"
  "gtk3-dark:QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark"
  "gtk3-font:QT_QPA_PLATFORMTHEME=gtk3 XDG_CONFIG_HOME=$E2E_WORK/gtk-font"
  "windows-style:QT_STYLE_OVERRIDE=windows"
  "style-plugin:QT_PLUGIN_PATH=$E2E_PLUGINS QT_STYLE_OVERRIDE=e2edark QT_DEBUG_PLUGINS=1"
)
[ -n "${E2E_PLUGINS:-}" ] && [ -d "$E2E_PLUGINS/styles" ] ||
  e2e_fail "E2E_PLUGINS names no folder with the test's style plugin: '${E2E_PLUGINS:-}'"

crop="${FORM_WIDTH}x${FORM_HEIGHT}+${FORM_LEFT}+${FORM_TOP}"
grab_sum() { import -window root -crop "$crop" +repage rgb:- 2>/dev/null | md5sum; }
# grab FILE: the window's place on the screen, once the program has caught up with what it was sent
# and four grabs in a row, over about a second, agree: every repaint has landed.
grab() {
  local last now same=0
  app_caught_up
  last=$(grab_sum)
  settled() {
    now=$(grab_sum)
    if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; last=$now; fi
    [ "$same" -ge 3 ]
  }
  wait_until "$E2E_TIMEOUT" settled || e2e_fail "the window never stopped repainting"
  import -window root -crop "$crop" +repage "$1"
}

# Another program's window, far from ours, to take the focus from it.
other_window 120x40+1100+950 ""

only_the_form() { [ "$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l)" -eq 1 ]; }

# held_up: the program is stopped for two seconds from now, as a busy machine may hold it up;
# not in the default row, whose grabs the others are held to.
held_up() {
  [ "$name" = default ] && return
  kill -STOP "$APP_PID"
  (
    sleep 2
    kill -CONT "$APP_PID"
  ) &
  e2e_track $!
}

# What a failed run leaves for a look: the grabs, and where two differ an image of the difference
# (the differing pixels red over the default grab, faded).
DIFFERING=()
e2e_keep_on_failure() {
  local folder pair
  folder="${E2E_KEEP_FAILED:-${TMPDIR:-/tmp}}/look-$(date +%Y%m%d-%H%M%S)-$$"
  mkdir -p "$folder" || return 1
  cp "$E2E_WORK"/*.png "$folder/" 2>/dev/null || true
  for pair in "${DIFFERING[@]}"; do
    compare "$E2E_WORK/default-${pair##*-}.png" "$E2E_WORK/$pair.png" "$folder/$pair-difference.png" 2>/dev/null || true
  done
  echo "the grabs of this run are kept in $folder" >&2
}

for row in "${settings[@]}"; do
  name=${row%%:*}
  read -r -a environment <<<"${row#*:}"
  # GTK's start-up under Qt's GTK 3 theme keeps allocations of glib's to the end, which a
  # sanitizer build's leak check reports as the program's; its other checks stay.
  [[ $name == gtk3-* ]] && environment+=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
  app_start "${environment[@]}"
  wait_until "$E2E_TIMEOUT" app_at_place || e2e_fail "$name: the window is not at its place: '$(win_geometry "$APP_WIN")'"
  # The plugin row counts only when Qt did load the plugin (it falls back to its own style).
  if [ "$name" = style-plugin ]; then
    grep -q 'libe2e_darkstyle\.so" loaded library' "$E2E_WORK/app-$APP_RUNS.err" ||
      e2e_fail "$name: Qt did not load the test's style plugin"
  fi

  # At rest: inactive, nothing focused in it, the pointer away.
  held_up
  activate "$OTHER_WIN"
  xdotool mousemove 20 1000
  wait_until "$E2E_TIMEOUT" only_the_form || e2e_fail "$name: a hint or other window of the program stays open"
  grab "$E2E_WORK/$name-rest.png"

  # In use. Both fields at 99, so every ticket is the same ordered line of all 99 numbers, too
  # long for the area: six of them need both scroll bars. The focus ends on the check box, which
  # shows no blinking caret; CHOOSE takes no focus.
  activate "$APP_WIN"
  click $SPIN_MAXIMUM
  xdotool key --clearmodifiers --repeat 60 --delay 5 Up
  click $SPIN_COUNT
  xdotool key --clearmodifiers --repeat 100 --delay 5 Up
  click $SPIN_MAXIMUM
  xdotool key --clearmodifiers Tab
  # Clicks far enough apart that no two make a double click.
  for _ in 1 2 3 4 5 6; do click $CHOOSE; sleep 0.7; done
  held_up
  xdotool mousemove --window "$APP_WIN" $VERTICAL_BAR
  grab "$E2E_WORK/$name-use.png"

  click 474 195
  app_wait_exit
  [ "$APP_RC" -eq 0 ] || e2e_fail "$name: EXIT ended the program with exit code $APP_RC"
done

# E2E_KEEP=FOLDER keeps the grabs there, for a look by hand.
if [ -n "${E2E_KEEP:-}" ]; then
  mkdir -p "$E2E_KEEP"
  cp "$E2E_WORK"/*.png "$E2E_KEEP/"
fi

# shellcheck source=../support/images.sh
source "$E2E_DIR/../support/images.sh"
failed=0
for row in "${settings[@]:1}"; do
  name=${row%%:*}
  for state in rest use; do
    count=$(differing_pixels "$E2E_WORK/default-$state.png" "$E2E_WORK/$name-$state.png") ||
      e2e_fail "$name, $state: cannot compare the grab with the default settings' one"
    if [ "$count" = 0 ]; then
      echo "ok: $name, $state: the same pixels as under the default settings"
    else
      echo "FAIL: $name, $state: $count pixels differ from the default settings" >&2
      DIFFERING+=("$name-$state")
      failed=1
    fi
  done
done
[ "$failed" -eq 0 ] || e2e_fail "the window's look follows the desktop"

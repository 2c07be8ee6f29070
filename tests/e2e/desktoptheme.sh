# shellcheck shell=bash
# What the program loads of the desktop's Qt set-up. Its window's look is fixed, so on a GTK
# desktop (GNOME, Xfce, ...) with Qt's GTK 3 platform theme installed it loads no theme plugin,
# and it takes no typed text, so it loads no input method, whatever the session names; a user who
# names a platform theme (QT_QPA_PLATFORMTHEME) gets it. Read from the libraries mapped into the
# running program (/proc/PID/maps). Run by harness.sh, which provides the X server, openbox and
# the helpers.

theme_plugin=$(compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so" | head -n 1 || true)
[ -n "$theme_plugin" ] ||
  e2e_fail "Qt's GTK 3 platform theme (qt6-gtk-platformtheme, scripts/deps.sh test) is not installed"

gnome="XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome DESKTOP_SESSION=gnome GTK_THEME=Adwaita:dark"
# Each case: a name, the session's variables, and whether GTK's theme plugin is to be loaded.
cases=(
  "no desktop||no"
  "a GNOME session|$gnome|no"
  "an Xfce session|XDG_CURRENT_DESKTOP=XFCE|no"
  "a GNOME session with an input method named|$gnome QT_IM_MODULE=ibus QT_IM_MODULES=ibus|no"
  "a GNOME session whose user names GTK's theme|$gnome QT_QPA_PLATFORMTHEME=gtk3|yes"
)

mapped() { { grep -F "$2" "/proc/$1/maps" || true; } | awk '{ print $NF }' | sort -u; }

for row in "${cases[@]}"; do
  IFS='|' read -r name session expected <<<"$row"
  read -r -a environment <<<"$session"
  # GTK's start-up keeps allocations of glib's to the end, which a sanitizer build's leak check
  # reports as the program's; its other checks stay.
  [ "$expected" = yes ] && environment+=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
  app_start "${environment[@]}"
  themes=$(mapped "$APP_PID" /platformthemes/)
  inputs=$(mapped "$APP_PID" /platforminputcontexts/)
  if [ "$expected" = yes ]; then
    grep -qxF "$theme_plugin" <<<"$themes" ||
      e2e_fail "$name: GTK's theme plugin is not loaded (theme plugins: ${themes:-none})"
    echo "ok: $name: GTK's theme plugin is loaded"
  else
    [ -z "$themes" ] || e2e_fail "$name: a theme plugin is loaded: $themes"
    echo "ok: $name: no theme plugin"
  fi
  [ -z "$inputs" ] || e2e_fail "$name: an input method is loaded: $inputs"
  echo "ok: $name: no input method"
  kill -TERM "$APP_PID"
  app_wait_exit
  [ "$APP_RC" -eq 0 ] || e2e_fail "$name: SIGTERM ended the program with exit code $APP_RC"
done

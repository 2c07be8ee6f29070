#!/usr/bin/env bash
# Builds the Debian package with CPack, checks its control fields and dependencies, lints it,
# unpacks it into a scratch root and checks what it installs (hardened program, icons, copyright,
# changelog, manual page, AppStream listing), then starts the unpacked program, the way its desktop
# entry does, under a private X server with a real window manager until its window is on the
# screen at its size, and reads the window's icon and icon name there.
#
#   deb-test.sh CPACK CPACK-CONFIG BUILD-DIR SOURCE-DIR
set -euo pipefail

# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
# shellcheck source=../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
# shellcheck source=../support/stored-place.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/stored-place.sh"
expect_arguments 4 "CPACK CPACK-CONFIG BUILD-DIR SOURCE-DIR" "$@"
cpack=$1 config=$2 build=$3 source=$4

# Seconds allowed for each thing that is waited for; generous, so a loaded machine does not fail.
wait_limit=60

work=$(mktemp -d "${TMPDIR:-/tmp}/tremalux-deb.XXXXXX")
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Runs COMMAND... until it succeeds; gives up after wait_limit seconds.
wait_until() {
  local deadline=$((SECONDS + wait_limit))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# --- the package ------------------------------------------------------------------------------
build_deb "$cpack" "$config"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tremalux ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$release_version" ] || fail "Version is '$(field Version)', not $release_version"
[ "$(field Homepage)" = "$homepage" ] || fail "Homepage is '$(field Homepage)', not $homepage"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
[ -n "$(field Description)" ] || fail "no Description"
echo "ok: control fields"

# --- its dependencies ---------------------------------------------------------------------------
depends=$(field Depends)
# One package name a line: alternatives split, version constraints dropped.
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g' | grep -v '^$')
needs() {
  grep -qxF "$1" <<<"$depends_names" || fail "Depends lacks $1 ($2): $depends"
}
needs qt6-qpa-plugins "Qt's X11 platform plugin, loaded at run time"
for font in fonts-dejavu-core fonts-liberation fonts-liberation-sans-narrow fonts-comic-neue; do
  needs "$font" "the fonts the window's families map to"
done
needs xdg-utils "WEB opens the home page through xdg-open"

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x cannot unpack $deb"
program=$root/usr/bin/tremalux
# Every Qt library the unpacked program links directly must come with a package it depends on:
# the package that holds that very file on this machine, whatever the release names it (Debian
# 13's libqt6core6t64 is Debian 12's libqt6core6), as dpkg-shlibdeps finds it. (ldd also lists
# what those pull in; dpkg-shlibdeps rightly leaves that to their own packages.)
qt_needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(libQt6[^]]*\)\]/\1/p' | tr '\n' ' ')
for lib in libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6; do
  [[ " $qt_needed " == *" $lib "* ]] || fail "the packaged program does not link $lib (it links: $qt_needed)"
done
qt_libs=$(env -u LD_LIBRARY_PATH ldd "$program" \
  | awk -v needed=" $qt_needed" 'index(needed, " " $1 " ") && $3 ~ /^\// { print $3 }')
[ -n "$qt_libs" ] || fail "ldd finds none of the program's Qt 6 libraries ($qt_needed)"
for lib in $qt_libs; do
  owner=$(dpkg -S "$(readlink -f "$lib")" 2>/dev/null | head -n1 | cut -d: -f1) \
    || fail "no Debian package owns $lib"
  [ -n "$owner" ] || fail "no Debian package owns $lib"
  needs "$owner" "it holds $(basename "$lib")"
done
echo "ok: Depends: $depends"

# --- what a distribution asks of it -------------------------------------------------------------
# Only of the package that ships: a build without the hardening flags (the sanitizer build among
# them) makes a package for tests alone, which lint would rightly reject.
if [ "${TREMALUX_HARDENED:?}" = 1 ]; then
  # Lint at its strictest: no tag at all, informational and pedantic ones included. A tag that has
  # to stay would be overridden in the package, with its reason, and so not show here.
  lintian_out=$(lintian --pedantic --display-info --info --fail-on none "$deb" 2>"$work/lintian.err") \
    || { cat "$work/lintian.err" >&2; fail "lintian could not check $(basename "$deb")"; }
  if grep -qE '^[EWIPX]: ' <<<"$lintian_out"; then
    echo "$lintian_out" >&2
    fail "lintian --pedantic --display-info reports tags on $(basename "$deb")"
  fi
  echo "ok: lintian --pedantic --display-info reports nothing"
  check_hardened "$program"
else
  echo "note: this build is not hardened (TREMALUX_HARDEN off, or sanitizers): no lint, no hardening check"
fi
check_stripped "$program"

# --- what it installs ---------------------------------------------------------------------------
check_layout "$root/usr"
check_program_links_system_libraries "$program" "$build"
check_desktop_entry "$root/usr" "$root/usr/share/applications/tremalux.desktop"
check_icons "$root/usr/share/icons/hicolor" "$source/resources/tremalux.xpm"
check_documents "$root/usr" "$source"
check_listing_tree "$root/usr"

# --- the unpacked program on a screen -----------------------------------------------------------
# Nothing of the caller's session leaks in: a private display, no Wayland, X11 for Qt, and
# openbox and Qt keep their settings and caches in the scratch folder.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE LD_LIBRARY_PATH
export QT_QPA_PLATFORM=xcb
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The server picks a free display itself, so parallel tests never fight over a guessed number.
track() { pids+=("$1"); }
XVFB_TIMEOUT=$wait_limit xvfb_start track "$work/xvfb" 24 || { cat "$work/xvfb.log" >&2; fail "$XVFB_PROBLEM"; }
export DISPLAY=$XVFB_DISPLAY
XVFB_TIMEOUT=$wait_limit wm_start track "$work/openbox.log" openbox --sm-disable ||
  { cat "$work/openbox.log" >&2; fail "$XVFB_PROBLEM"; }

# Started as the menu starts it: the entry's Exec line, found on the PATH of the unpacked root.
exec_line=$(desktop_value "$root/usr/share/applications/tremalux.desktop" Exec)
PATH="$root/usr/bin:$PATH" $exec_line >"$work/tremalux.log" 2>&1 &
pids+=($!)
app_pid=$!
window=
window_up() {
  if ! kill -0 "$app_pid" 2>/dev/null; then
    local rc=0
    wait "$app_pid" || rc=$?
    cat "$work/tremalux.log" >&2
    fail "the installed program ended with code $rc before its window appeared"
  fi
  window=$(xdotool search --onlyvisible --name '^TREMALUX$' 2>/dev/null | head -n1)
  [ -n "$window" ]
}
wait_until window_up || { cat "$work/tremalux.log" >&2; fail "no visible window named TREMALUX within ${wait_limit}s"; }

info=$(xwininfo -id "$window")
width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
[ "$width" = "$FORM_WIDTH" ] && [ "$height" = "$FORM_HEIGHT" ] ||
  fail "the window is ${width}x${height}, expected ${FORM_WIDTH}x$FORM_HEIGHT"
grep -q 'Map State: IsViewable' <<<"$info" || fail "the window is not viewable: $info"
echo "ok: the installed program shows its ${FORM_WIDTH}x$FORM_HEIGHT window TREMALUX ($window on $DISPLAY)"

# What a taskbar or window switcher reads: the icon's name, in the old property and in the
# desktop's, and the icon at each size the window offers it in.
for property in WM_ICON_NAME _NET_WM_ICON_NAME; do
  value=$(xprop -id "$window" "$property")
  [[ $value == *' = "TREMALUX"' ]] || fail "the window's $property is not \"TREMALUX\": $value"
done
offered=$(xprop -id "$window" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)):.*/\1x\2/p' \
  | sort -n | tr '\n' ' ')
wanted=$(for size in $icon_sizes; do printf '%sx%s ' "$size" "$size"; done)
[ "$offered" = "$wanted" ] || fail "the window offers its icon at '$offered', expected '$wanted'"
echo "ok: the window's icon is named TREMALUX and offered at $wanted"

echo "PASS: package $(basename "$deb")"

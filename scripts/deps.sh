#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing TREMALUX need,
# but only those that are missing, so a second run costs a few dpkg queries.
#   scripts/deps.sh build   compiler, CMake, Qt 6, the fonts the window maps to, rsvg-convert
#                           (it draws the icon at each size), and dpkg-dev and file for the
#                           package (CPack asks file which of its files are programs)
#   scripts/deps.sh test    the above plus test, benchmark, fuzzing and X server tools, Qt's
#                           private headers (a test plays the desktop through Qt's platform
#                           interface), the package linters, the accessibility bus with pyatspi for the
#                           screen-reader test (the harness also needs XTEST and Python 3
#                           with Tk), Qt's GTK 3 platform theme with GTK's extra themes
#                           for the test that the window keeps its look on a dark desktop,
#                           and clang-format, clang-tidy, shellcheck and pyflakes for
#                           scripts/check
#   scripts/deps.sh root    mmdebstrap, which makes the fresh Debian roots of scripts/in-root
#   scripts/deps.sh windows the Windows build and its tests under Wine: the MinGW-w64 cross
#                           compiler (posix threads), Clang and LLD for its second compiler,
#                           GoogleTest's sources, Wine (64-bit), NSIS, Xvfb with xprop, openbox,
#                           xdotool and xclip for the Wine window's tests, the build machine's
#                           own g++ for their ticket checker, the icon tools (rsvg-convert,
#                           ImageMagick, icotool) and the fonts that the tests' Wine prefix maps
#                           the window's fonts to
#   scripts/deps.sh package the tools scripts/package uses on this machine: dpkg-dev, debhelper,
#                           lintian, diffoscope (how two builds differ), devscripts
#                           (hardening-check) and autopkgtest (debian/tests); the build
#                           dependencies themselves come from debian/control
# apt runs without questions (DEBIAN_FRONTEND=noninteractive, also through sudo, which would
# otherwise drop it) and waits up to ten minutes for another apt or dpkg run to finish, such as
# unattended upgrades on a freshly started machine.
set -euo pipefail

build_pkgs=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev
  fonts-dejavu-core fonts-liberation fonts-comic-neue
  xdg-utils
  librsvg2-bin dpkg-dev file
)
# Liberation's narrow faces (the check box's "Arial Narrow") are part of fonts-liberation up to
# Debian 12; from Debian 13 on, whose fonts-liberation is Liberation 2 without them, they are a
# package of their own.
if [ "$(. /etc/os-release && echo "${VERSION_ID:-}")" != 12 ]; then
  build_pkgs+=(fonts-liberation-sans-narrow)
fi
test_pkgs=(
  libgtest-dev libgmock-dev libbenchmark-dev qt6-base-private-dev
  clang libclang-rt-dev
  xvfb xauth openbox icewm xfwm4 wmctrl xdotool xclip x11-utils imagemagick libx11-dev
  desktop-file-utils
  lintian appstream man-db bsdextrautils
  at-spi2-core python3-pyatspi dbus-x11 dbus-daemon dbus-bin strace valgrind heaptrack
  libxtst-dev python3-tk
  qt6-gtk-platformtheme gnome-themes-extra
  clang-format clang-tidy shellcheck pyflakes3
)

windows_pkgs=(
  cmake make g++-mingw-w64-x86-64-posix clang lld googletest g++
  wine wine64 nsis xvfb xauth x11-utils openbox xdotool xclip librsvg2-bin icoutils imagemagick
  fonts-dejavu-core fonts-liberation fonts-comic-neue
)
if [ "$(. /etc/os-release && echo "${VERSION_ID:-}")" != 12 ]; then
  windows_pkgs+=(fonts-liberation-sans-narrow)
fi

case "${1:-build}" in
  build) want=("${build_pkgs[@]}") ;;
  test) want=("${build_pkgs[@]}" "${test_pkgs[@]}") ;;
  root) want=(mmdebstrap mount) ;;
  windows) want=("${windows_pkgs[@]}") ;;
  package) want=(dpkg-dev debhelper lintian diffoscope-minimal devscripts autopkgtest) ;;
  *) echo "usage: $0 [build|test|root|windows|package]" >&2; exit 2 ;;
esac

# CI checks the test set once, first, and tells the scripts it calls afterwards.
if [ -n "${TREMALUX_DEPS_CHECKED:-}" ] && { [ "$TREMALUX_DEPS_CHECKED" = "${1:-build}" ] \
  || { [ "$TREMALUX_DEPS_CHECKED" = test ] && [ "${1:-build}" = build ]; }; }; then
  exit 0
fi

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Missing packages (${missing[*]}) and neither root nor sudo is available." >&2
  exit 1
fi
lock_wait=600
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$lock_wait")

# The timeout covers dpkg's lock but not the package lists' one that `apt-get update` takes, so
# while another update holds that, this one tries again every few seconds up to the same limit.
update() {
  local deadline=$((SECONDS + lock_wait)) output said=false
  # In English whatever the locale, so that the lock's message can be recognized.
  while ! output=$("${sudo[@]}" env LC_ALL=C "${apt[@]}" update -qq 2>&1); do
    if ! grep -q 'Could not get lock' <<<"$output" || [ $SECONDS -ge $deadline ]; then
      printf '%s\n' "$output" >&2
      return 1
    fi
    $said || echo "Waiting for another apt run to release the package lists..."
    said=true
    sleep 5
  done
  [ -z "$output" ] || printf '%s\n' "$output"
}
update
"${sudo[@]}" "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
# A font package's install refreshes the system's font caches through fontconfig's trigger, but a
# folder that a later package adds fonts to can be left newer than its cache (fonts-urw-base35 in
# a fresh Debian 13 root): fontconfig then writes a cache of its own into every user's HOME.
# Refreshing the system's caches once the packages are in keeps that out of the users' HOMEs.
if command -v fc-cache >/dev/null 2>&1; then
  "${sudo[@]}" fc-cache --system-only
fi

#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing TREMALUX need,
# but only those that are missing, so a second run costs a few dpkg queries.
#   scripts/deps.sh build   compiler, CMake, Qt 6, the fonts the window maps to, rsvg-convert
#                           (it draws the icon at each size) and dpkg-dev for the package
#   scripts/deps.sh test    the above plus test, benchmark, fuzzing and X server tools, the
#                           package linters, the accessibility bus with pyatspi for the
#                           screen-reader test (the harness also needs XTEST and Python 3
#                           with Tk)
set -euo pipefail

build_pkgs=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev
  fonts-dejavu-core fonts-liberation fonts-comic-neue
  xdg-utils
  librsvg2-bin dpkg-dev
)
test_pkgs=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth openbox icewm wmctrl xdotool xclip x11-utils imagemagick libx11-dev
  file desktop-file-utils
  lintian appstream man-db bsdextrautils
  at-spi2-core python3-pyatspi dbus-x11 dbus-daemon dbus-bin strace valgrind
  libxtst-dev python3-tk
)

want=("${build_pkgs[@]}")
case "${1:-build}" in
  build) ;;
  test) want+=("${test_pkgs[@]}") ;;
  *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac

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
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

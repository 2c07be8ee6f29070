# shellcheck shell=bash disable=SC2034
# What every Wine run of the Windows suite shares; sourced by wine-prefix.sh and wine-run.sh.
#
#   wine_env ROOT PREFIX   points Wine at PREFIX and keeps it off the user's home: HOME and the
#                          XDG folders are ROOT/home (Wine links a prefix's user folders to the
#                          home's, and fontconfig keeps its cache there), no debug channels, no
#                          Mono or Gecko to offer, and no menu entries or file associations
#                          written for the desktop (winemenubuilder)
#   WINE, WINESERVER       the 64-bit loader and server; Debian 12's `wine` front end would only
#                          add a warning that the 32-bit half is missing

wine_env() {
  local root=$1
  export WINEPREFIX=$2
  export HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" XDG_CACHE_HOME="$root/home/.cache"
  export XDG_DATA_HOME="$root/home/.local/share"
  mkdir -p "$HOME"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
  export WINEARCH=win64
}

WINE=wine
for candidate in /usr/lib/wine/wine64 /usr/lib/wine/wine; do
  if [ -x "$candidate" ]; then WINE=$candidate; break; fi
done
WINESERVER=wineserver
for candidate in /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver; do
  if [ -x "$candidate" ]; then WINESERVER=$candidate; break; fi
done

#!/usr/bin/env bash
# Makes the Wine prefix that every Windows test starts from: wine-prefix.sh ROOT FONTS.reg
# Once per build folder: the prefix is ROOT/template, made afresh with `wineboot -i`, and the
# registry file FONTS.reg (the window's fonts mapped to the ones Debian ships) is imported into
# it. Each test then runs in a copy of its own (wine-run.sh), so no test sees what another wrote.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/support/wine-env.sh
. "$here/wine-env.sh"
mkdir -p "$1"
root=$(cd "$1" && pwd)
fonts=$2
template="$root/template"
# Copies left by runs that were killed go with the old prefix.
rm -rf "$template" "$root/runs"
mkdir -p "$template" "$root/runs"
wine_env "$root" "$template"
unset DISPLAY WAYLAND_DISPLAY
# wineboot starts a server for the prefix; -k at the end leaves none behind even on failure.
trap '"$WINESERVER" -k 2>/dev/null || true' EXIT
"$WINE" wineboot -i >"$root/wineboot.log" 2>&1
"$WINE" regedit /S "$(cd "$(dirname "$fonts")" && pwd)/$(basename "$fonts")" >>"$root/wineboot.log" 2>&1
# The registry reaches its files when the server ends.
"$WINESERVER" -w
trap - EXIT
: >"$template/.ready"

#!/usr/bin/env bash
# The installer as a user meets it, in a fresh Wine prefix (run by tests/support/wine-run.sh
# --host, which gives WINEPREFIX, WINE and WINESERVER):
#   install.sh INSTALLER VERSION WINDOW
# Installs silently (/S), then holds what it wrote: tremalux.exe (stripped; PE_OBJDUMP reads it)
# and uninstall.exe under Program Files, the Start-menu shortcut to the program, the uninstall entry with its name, publisher,
# version, icon and size, and nothing else on the disk or in the registry. Starts the installed
# program (--version, and its window when WINDOW is ON), uninstalls silently, and holds that
# everything the installer wrote has gone; then that an uninstall keeps a file of the user's.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 INSTALLER VERSION ON|OFF" >&2; exit 2; }
installer=$1 version=$2 window=$3
: "${WINEPREFIX:?run through wine-run.sh --host}" "${WINE:?}" "${WINESERVER:?}"
drive="$WINEPREFIX/drive_c"
program_dir="$drive/Program Files/TREMALUX"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/TREMALUX.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\TREMALUX'
work=$(mktemp -d "${TMPDIR:-/tmp}/tremalux-installer.XXXXXX")
trap 'rm -rf "$work"' EXIT
faults=0
fault() {
  echo "FAIL: $*"
  faults=$((faults + 1))
}

# Every file and folder of drive C:, one a line, relative to it.
files() { (cd "$drive" && find . -mindepth 1 | LC_ALL=C sort); }
# Every registry value as "[key] name=value", without the times that Wine keeps for each key.
# Wine itself rewrites the keys of its devices (display adapter, monitor, input) whenever a
# program starts in the prefix, with a driver date and the size of the screen; those are left out.
registry() {
  local file
  for file in "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg"; do
    awk -v hive="$(basename "$file" .reg)" '
      /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); next }
      /^#/ || /^$/ { next }
      key ~ /^\[System\\\\CurrentControlSet\\\\(Control\\\\(Class|DeviceClasses|Video)|Enum)\\\\/ { next }
      key ~ /^\[Hardware\\\\/ { next }
      { print hive " " key " " $0 }' "$file"
  done | LC_ALL=C sort
}
# The registry reaches its files when the prefix's programs have all ended.
settle() { "$WINESERVER" -w; }
# wine_status COMMAND...: runs a Windows program and prints its exit status; 124 when it has not
# ended within two minutes.
wine_status() {
  local status=0
  timeout 120 "$WINE" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
  echo "$status"
}
value() { "$WINE" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^  /, ""); print }'; }

settle
files >"$work/files.before"
registry >"$work/registry.before"

# --- install ----------------------------------------------------------------------------------
status=$(wine_status "$installer" /S)
settle
[ "$status" = 0 ] || fault "the silent install ended with status $status: $(cat "$work/err")"
files >"$work/files.installed"
registry >"$work/registry.installed"

# On the disk: the program's folder with its two programs, and the shortcut; nothing more.
comm -13 "$work/files.before" "$work/files.installed" >"$work/files.added"
cat >"$work/files.expected" <<'LIST'
./Program Files/TREMALUX
./Program Files/TREMALUX/tremalux.exe
./Program Files/TREMALUX/uninstall.exe
./ProgramData/Microsoft/Windows/Start Menu/Programs/TREMALUX.lnk
LIST
diff -u "$work/files.expected" "$work/files.added" >"$work/diff" ||
  fault "the install added other files than the program, its uninstaller and the shortcut:$(echo; cat "$work/diff")"
comm -23 "$work/files.before" "$work/files.installed" >"$work/files.removed"
[ ! -s "$work/files.removed" ] || fault "the install removed files: $(cat "$work/files.removed")"

# In the registry: the uninstall key and nothing else, changed or added.
diff "$work/registry.before" "$work/registry.installed" | sed -n 's/^[<>] //p' >"$work/registry.changed" || true
outside=$(grep -vF 'system [Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TREMALUX] ' "$work/registry.changed" || true)
[ -z "$outside" ] || fault "the install wrote to the registry outside its uninstall key:$(echo; echo "$outside")"

# The uninstall entry that Apps & features lists.
expect_value() {
  local got
  got=$(value "$1")
  [ "$got" = "$2" ] || fault "uninstall entry $1 is '$got', not '$2'"
}
expect_value DisplayName "TREMALUX"
expect_value Publisher "TREMALUX team"
expect_value DisplayVersion "$version"
expect_value DisplayIcon 'C:\Program Files\TREMALUX\tremalux.exe,0'
expect_value InstallLocation 'C:\Program Files\TREMALUX'
expect_value UninstallString '"C:\Program Files\TREMALUX\uninstall.exe"'
expect_value QuietUninstallString '"C:\Program Files\TREMALUX\uninstall.exe" /S'
expect_value NoModify 0x1
expect_value NoRepair 0x1
# The size in KiB of what the folder holds, rounded as Windows rounds it: to the KiB, up.
bytes=$(($(stat -c %s "$program_dir/tremalux.exe") + $(stat -c %s "$program_dir/uninstall.exe")))
size=$(value EstimatedSize)
kib=$((size))
if ((kib < bytes / 1024 || kib > bytes / 1024 + 2)); then
  fault "uninstall entry EstimatedSize is $size ($kib KiB), not the $((bytes / 1024)) KiB that the folder holds"
fi

# The program is installed without the build's debugging information.
if [ -n "${PE_OBJDUMP:-}" ]; then
  debug=$("$PE_OBJDUMP" -h "$program_dir/tremalux.exe" 2>&1 | awk '$2 ~ /^\.debug/ { print $2 }' | tr '\n' ' ')
  [ -z "$debug" ] || fault "the installed program carries debugging sections: $debug"
else
  fault "PE_OBJDUMP names no objdump for the installed program"
fi

# The shortcut leads to the installed program.
if [ -f "$shortcut" ]; then
  grep -qaF 'C:\Program Files\TREMALUX\tremalux.exe' "$shortcut" ||
    fault "the Start-menu shortcut does not name C:\\Program Files\\TREMALUX\\tremalux.exe"
fi

# --- the installed program --------------------------------------------------------------------
status=$(wine_status 'C:\Program Files\TREMALUX\tremalux.exe' --version)
[ "$status" = 0 ] || fault "the installed program's --version ended with status $status"
got=$(tr -d '\r' <"$work/out")
[ "$got" = "tremalux $version" ] || fault "the installed program's --version printed '$got', not 'tremalux $version'"
if [ "$window" = ON ]; then
  # Its window comes up titled TREMALUX; a close as the taskbar's menu sends it ends it with 0.
  "$WINE" 'C:\Program Files\TREMALUX\tremalux.exe' >"$work/window.out" 2>&1 &
  app=$!
  shown() { xdotool search --onlyvisible --name '^TREMALUX$' >/dev/null 2>&1; }
  end=$((SECONDS + 60))
  until shown || ! kill -0 "$app" 2>/dev/null || ((SECONDS >= end)); do sleep 0.2; done
  if shown; then
    # The X server may show the window a moment before Wine counts it among the program's
    # windows, and a taskkill then finds none to close: it is asked again until the program ends.
    end=$((SECONDS + 60))
    while kill -0 "$app" 2>/dev/null && ((SECONDS < end)); do
      "$WINE" taskkill /im tremalux.exe >/dev/null 2>&1 || true
      for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
    done
    if kill -0 "$app" 2>/dev/null; then
      fault "the installed program did not end when asked to close"
      kill "$app" 2>/dev/null || true
    else
      status=0
      wait "$app" || status=$?
      [ "$status" = 0 ] || fault "the installed program ended with status $status when asked to close"
    fi
  else
    fault "the installed program showed no window titled TREMALUX"
    kill "$app" 2>/dev/null || true
  fi
  settle
fi
files >"$work/files.ran"
comm -13 "$work/files.installed" "$work/files.ran" >"$work/files.written"
[ ! -s "$work/files.written" ] || fault "the program wrote files: $(cat "$work/files.written")"

# --- uninstall --------------------------------------------------------------------------------
# The uninstaller copies itself into the user's temporary folder and runs from there, so that it
# can remove its own file; the Wine server's wait covers the copy too.
status=$(wine_status 'C:\Program Files\TREMALUX\uninstall.exe' /S)
settle
[ "$status" = 0 ] || fault "the silent uninstall ended with status $status"
files >"$work/files.after"
registry >"$work/registry.after"
# What stays is the uninstaller's copy of itself, which Windows removes at the next restart, as it
# was asked to: a file in a ~nsu folder of the user's temporary folder.
left=$(comm -13 "$work/files.before" "$work/files.after" |
  grep -vE '^\./users/[^/]+/Temp/~nsu[0-9A-Za-z]*\.tmp(/Un\.exe)?$' || true)
[ -z "$left" ] || fault "the uninstall left files behind:$(echo; echo "$left")"
gone=$(comm -23 "$work/files.before" "$work/files.after")
[ -z "$gone" ] || fault "the uninstall removed files that were there before:$(echo; echo "$gone")"
diff "$work/registry.before" "$work/registry.after" | sed -n 's/^[<>] //p' |
  grep -vE '^system \[System\\\\CurrentControlSet\\\\Control\\\\Session Manager\] "PendingFileRenameOperations"=.*~nsu' \
    >"$work/registry.left" || true
[ ! -s "$work/registry.left" ] || fault "the uninstall left the registry changed:$(echo; cat "$work/registry.left")"
"$WINE" reg query "$key" >/dev/null 2>&1 && fault "the uninstall entry is still there"

# --- a folder that holds the user's own files ------------------------------------------------
# The uninstaller removes what the installer put there, by name: a file of the user's in the
# program's folder stays, and the folder with it.
status=$(wine_status "$installer" /S)
settle
[ "$status" = 0 ] || fault "the second silent install ended with status $status"
echo "the user's own notes" >"$program_dir/notes.txt"
status=$(wine_status 'C:\Program Files\TREMALUX\uninstall.exe' /S)
settle
[ "$status" = 0 ] || fault "the second silent uninstall ended with status $status"
kept=$(cd "$program_dir" 2>/dev/null && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
[ "$kept" = "./notes.txt " ] || fault "the uninstall did not keep exactly the user's file in the folder: '$kept'"
[ ! -e "$shortcut" ] || fault "the second uninstall left the shortcut"
"$WINE" reg query "$key" >/dev/null 2>&1 && fault "the second uninstall left the uninstall entry"

if [ "$faults" -eq 0 ]; then
  echo "ok: installed silently, only under Program Files, the Start menu and its uninstall key;"
  echo "ok: the installed program runs; uninstalled silently with nothing left behind"
  echo "ok: an uninstall keeps a file of the user's in the program's folder, and the folder"
fi
exit $((faults > 0))

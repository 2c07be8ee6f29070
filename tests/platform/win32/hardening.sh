#!/usr/bin/env bash
# Every Windows program of the build is hardened and self-contained:
#   hardening.sh OBJDUMP CFGUARD PROGRAM...
# each PROGRAM must be a 64-bit PE image with a random base above 4 GiB (DYNAMIC_BASE,
# HIGH_ENTROPY_VA, and the relocations that moving it needs), DEP (NX_COMPAT), control-flow guard
# (GUARD_CF) exactly when CFGUARD is ON, and no DLL imported but Windows' own: a MinGW runtime DLL
# (libstdc++, libgcc, winpthread) beside the program would mean the static link failed.
set -uo pipefail
objdump=$1 cfguard=$2
shift 2
faults=0
fault() { echo "$1: $2"; faults=$((faults + 1)); }
for program in "$@"; do
  if ! headers=$("$objdump" -p "$program" 2>&1); then
    fault "$program" "not readable as a PE image: $headers"
    continue
  fi
  grep -q 'file format pei-x86-64' <<<"$headers" || fault "$program" "not a 64-bit PE image"
  for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -qw "$flag" <<<"$headers" || fault "$program" "no $flag"
  done
  if [ "$cfguard" = ON ]; then
    grep -qw GUARD_CF <<<"$headers" || fault "$program" "no GUARD_CF"
  elif grep -qw GUARD_CF <<<"$headers"; then
    fault "$program" "GUARD_CF set in a build without control-flow guard"
  fi
  base=$(awk '$1 == "ImageBase" { print $2 }' <<<"$headers")
  [ $((16#${base:-0})) -gt $((16#FFFFFFFF)) ] || fault "$program" "image base 0x$base is below 4 GiB"
  grep -qE 'Base Relocation Directory' <<<"$headers" &&
    awk '/Base Relocation Directory/ { exit ($3 ~ /^0+$/) }' <<<"$headers" ||
    fault "$program" "no relocations, so it cannot be moved"
  while read -r dll; do
    case "${dll,,}" in
      libstdc++*|libgcc*|libwinpthread*|libssp*) fault "$program" "imports the MinGW runtime DLL $dll" ;;
    esac
  done < <(awk '/DLL Name:/ { print $3 }' <<<"$headers")
done
[ "$faults" -eq 0 ] && echo "$# programs hardened and self-contained"
exit $((faults > 0))

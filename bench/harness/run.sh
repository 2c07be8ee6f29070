#!/usr/bin/env bash
# Whole-program figures for TREMALUX under Xvfb with openbox, side by side in one run with Qt
# references (the stock-widget window, which every ratio is taken against, then the same-text
# floor and the bare window) and a Python 3 Tk peer. Run by hand, never by the test suite; it
# prints figures and never fails on them.
#
#   bench/harness/run.sh [--build DIR] [--rounds N] [--instr-rounds N] [--presses N] [--idle-seconds S]
#                        [--idle-rounds N] [--program LABEL=PATH]... [--only start|idle|choose|xchoose]...
#                        [--keep-logs]
#
#   --build DIR          build folder (default: build-bench beside this tree); configured and the
#                        needed targets built when missing
#   --rounds N           rounds of every measurement, the median is reported (default 8, at least
#                        1); --runs is the same
#   --instr-rounds N     starts of each program under callgrind for the instruction count, in each
#                        bus mode (default 3; 0 leaves the count out)
#   --presses N          presses of CHOOSE per case for the round trips (default 20)
#   --idle-seconds S     length of one idle measurement (default 10)
#   --idle-rounds N      rounds of each idle case (default 3: an idle program does nothing, so the
#                        figures hardly vary, and each round takes about half a minute)
#   --program LABEL=PATH another build of TREMALUX to start beside this one, in the same rounds
#                        (for a before-and-after in one run); may be given more than once
#   --only PART          measure only this part; may be given more than once
#   --keep-logs          keep the work folder with every run's raw figures and print its path
#
# Start-up runs every program interleaved, round after round, once with a private session bus and
# once without any, and the stock-widget window and every build of TREMALUX once more under a GNOME
# session's settings on the same bus (the desktop rows); then every program starts under
# valgrind's callgrind, which counts the instructions from exec to the first frame (a figure that
# other work on the machine does not move). Each idle case (program x state) runs on an X server of its own, all cases at
# once, so the idle part takes about idle-rounds x (idle-seconds + 15) seconds; start-up and the
# CHOOSE round trips run alone on one server so that nothing else competes with them. With the
# defaults the whole run takes about ten minutes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build-bench"
runs=8
instr_runs=3
presses=20
idle_s=10
idle_runs=3
settle_s=1
parts=()
extra_labels=()
extra_paths=()
keep_logs=0

die() { echo "run.sh: $*" >&2; exit 2; }
is_count() { [[ "$1" =~ ^[0-9]+$ ]] && [ "$1" -ge 1 ] && [ "$1" -le 1000 ]; }

while [ $# -gt 0 ]; do
  case "$1" in
    --build) [ $# -ge 2 ] || die "--build needs a folder"; build=$(realpath -m -- "$2"); shift 2 ;;
    --rounds|--runs) [ $# -ge 2 ] && is_count "$2" || die "$1 needs a whole number from 1 to 1000"; runs=$2; shift 2 ;;
    --instr-rounds) [ $# -ge 2 ] && { [ "$2" = 0 ] || is_count "$2"; } || die "--instr-rounds needs a whole number from 0 to 1000"
      instr_runs=$2; shift 2 ;;
    --presses) [ $# -ge 2 ] && is_count "$2" || die "--presses needs a whole number from 1 to 1000"; presses=$2; shift 2 ;;
    --program)
      [ $# -ge 2 ] && [[ "$2" =~ ^[A-Za-z0-9_.-]+=.+ ]] || die "--program needs LABEL=PATH (LABEL of letters, digits and _.-)"
      extra_labels+=("${2%%=*}"); extra_paths+=("$(realpath -m -- "${2#*=}")"); shift 2 ;;
    --idle-seconds) [ $# -ge 2 ] && is_count "$2" || die "--idle-seconds needs a whole number from 1 to 1000"; idle_s=$2; shift 2 ;;
    --idle-rounds) [ $# -ge 2 ] && is_count "$2" || die "--idle-rounds needs a whole number from 1 to 1000"; idle_runs=$2; shift 2 ;;
    --only)
      [ $# -ge 2 ] || die "--only needs start, idle, choose or xchoose"
      case "$2" in start|idle|choose|xchoose) parts+=("$2") ;; *) die "--only takes start, idle, choose or xchoose, not '$2'" ;; esac
      shift 2 ;;
    --keep-logs) keep_logs=1; shift ;;
    -h|--help) sed -n '2,33p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) die "unknown argument '$1' (see --help)" ;;
  esac
done
[ ${#parts[@]} -gt 0 ] || parts=(start idle choose xchoose)
wants() { local p; for p in "${parts[@]}"; do [ "$p" = "$1" ] && return 0; done; return 1; }

for tool in Xvfb openbox xdotool xmessage xclip xprop cmake dbus-daemon; do
  command -v "$tool" >/dev/null || die "$tool is missing: run scripts/deps.sh test"
done

# --- build ------------------------------------------------------------------------------------
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DTREMALUX_BENCH=ON >/dev/null
fi
build_log=$(mktemp /tmp/tremalux-bench-build.XXXXXX)
if cmake --build "$build" -j "$(nproc)" --target tremalux tremalux-stockwindow tremalux-refwindow tremalux-textfloor tremalux-startprobe tremalux-choose-bench \
  tremalux-prefilled tremalux-xchoose >"$build_log" 2>&1; then
  rm -f "$build_log"
else
  echo "run.sh: the build failed (log in $build_log); measuring the programs built before" >&2
fi
# Paths of the built programs, written by CMake at configure time.
# shellcheck source=/dev/null
source "$build/bench/harness/programs.sh"
# shellcheck disable=SC2154  # the paths that programs.sh sets
for p in "$tremalux" "$stockwindow" "$refwindow" "$textfloor" "$startprobe" "$choosebench" "${extra_paths[@]}"; do
  [ -x "$p" ] || die "not built: $p"
done
# shellcheck disable=SC2154  # the paths that programs.sh sets
wants xchoose && { [ -x "$prefilled" ] && [ -x "$xchoose" ] || die "not built: tremalux-xchoose (libxtst-dev: scripts/deps.sh test)"; }
# The Tk peer needs Debian's own python3, which has tkinter.
tkpython=/usr/bin/python3
"$tkpython" -c 'import tkinter' 2>/dev/null || die "no tkinter for $tkpython: run scripts/deps.sh test"

# --- servers and clean-up ---------------------------------------------------------------------
work=$(mktemp -d /tmp/tremalux-bench.XXXXXX)
pids=()
cleanup() {
  local p
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    p=${pids[i]}
    kill "$p" 2>/dev/null || true
  done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  if [ "$keep_logs" = 1 ]; then echo "raw figures kept in $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY SESSION_MANAGER

# Starts Xvfb (it picks a free display itself) and openbox on it, the way the tests do
# (tests/support/xvfb.sh), waits until the window manager has taken the screen and sets DISPLAY.
# shellcheck source=../../tests/support/xvfb.sh
source "$root/tests/support/xvfb.sh"
track_pid() { pids+=("$1"); }
start_display() {
  local tag=$1
  xvfb_start track_pid "$work/xvfb.$tag" 24 -br -noreset ||
    { echo "$XVFB_PROBLEM (see $work/xvfb.$tag.log)" >&2; return 1; }
  export DISPLAY=$XVFB_DISPLAY
  wm_start track_pid "$work/openbox.$tag.log" openbox --sm-disable || { echo "$XVFB_PROBLEM" >&2; return 1; }
  # The pointer rests outside every window we measure, so no hover or hint timer runs.
  xdotool mousemove 1200 1000
}

median() {
  sort -g | awk '{a[NR] = $1} END { if (NR == 0) print "nan"; else if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

# --- start-up and memory ----------------------------------------------------------------------
# The programs of the start-up table, in the order of its rows: tag, label, command. The first is
# the reference of every ratio.
start_tags=(stock floor bare tlx)
declare -A start_label=([stock]="stock-widget Qt window" [floor]="same-text Qt floor" [bare]="bare Qt window"
                        [tlx]="TREMALUX" [tk]="Python 3 Tk, same labels")
declare -A start_cmd=([stock]="$stockwindow" [floor]="$textfloor" [bare]="$refwindow" [tlx]="$tremalux" [tk]="$tkpython")
# The programs of the desktop rows: the stock-widget window and every build of TREMALUX.
desktop_tags=(stock tlx)
for ((e = 0; e < ${#extra_labels[@]}; e++)); do
  start_tags+=("x$e"); start_label[x$e]="TREMALUX (${extra_labels[e]})"; start_cmd[x$e]="${extra_paths[e]}"
  desktop_tags+=("x$e")
done
start_tags+=(tk)
is_desktop_tag() { local t; for t in "${desktop_tags[@]}"; do [ "$t" = "$1" ] && return 0; done; return 1; }

# What a GNOME session on X11 gives the programs it starts, beside its session bus: the desktop's
# name, from which Qt picks GTK's platform theme where it is installed (qt6-gtk-platformtheme).
gnome_env="XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome DESKTOP_SESSION=gnome XDG_SESSION_TYPE=x11"
gtk_theme_plugin=$(compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so" | head -n1 || true)

# A session bus of the harness's own for the "private bus" rounds; the address goes only to the
# programs measured in those rounds. Its socket is not $XDG_RUNTIME_DIR/bus, where libdbus looks
# for a bus when no address is given: the "no bus" rounds must not find it. In those rounds the
# programs find no address at all, as on a desktop without a session bus; libdbus may then
# launch a bus of its own on the X server (dbus-x11), which later starts on that server find.
bus_address=""
start_bus() {
  local out
  out=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 \
        --address="unix:path=$work/session-bus") || { echo "dbus-daemon did not start" >&2; return 1; }
  bus_address=$(echo "$out" | sed -n 1p)
  pids+=("$(echo "$out" | sed -n 2p)")
}

# The environment of a start in MODE: the harness's bus address (bus), none at all (nobus), or the
# bus address with a GNOME session's settings (gnome).
mode_env() {
  case "$1" in
    bus) echo "DBUS_SESSION_BUS_ADDRESS=$bus_address" ;;
    gnome) echo "DBUS_SESSION_BUS_ADDRESS=$bus_address $gnome_env" ;;
    *) echo "-u DBUS_SESSION_BUS_ADDRESS" ;;
  esac
}

# start_once TAG MODE [RECORD]: one start of the program in MODE, its figures appended to
# $work/start.RECORD.TAG (RECORD is MODE unless given).
start_once() {
  local tag=$1 mode=$2 record=${3:-$2} out
  local -a cmd=("${start_cmd[$tag]}")
  [ "$tag" = tk ] && cmd+=("$here/tkpeer.py" "$publisher_host")
  # shellcheck disable=SC2046
  out=$(env $(mode_env "$mode") "$startprobe" --settle-ms 500 -- "${cmd[@]}" 2>>"$work/start.err") || return 0
  echo "$out" >>"$work/start.$record.$tag"
}

# instr_case TAG: on an X server of its own, the program's starts under callgrind, $instr_runs in
# each bus mode; the instructions from exec to the first frame go to $work/instr.MODE.TAG, one
# line a start. The probe ends the program with SIGINT at its first frame, which the programs
# leave at its default, so nothing of their clean-up is counted (the probe sets SIGINT back to
# its default for the program, should the harness run where it is ignored). One start of each
# mode without valgrind comes first, so that the files are in the page cache and, without a
# session bus, the bus that libdbus launches on the X server is there already, as in the
# wall-clock rounds; under the GNOME settings it is the warm-up start on the same bus (the first
# start of GTK on a fresh bus has its services set up, once, and counts some 140 M more).
instr_case() {
  local tag=$1 r mode out
  local -a cmd=("${start_cmd[$tag]}") modes=(bus nobus)
  [ "$tag" = tk ] && cmd+=("$here/tkpeer.py" "$publisher_host")
  is_desktop_tag "$tag" && modes+=(gnome)
  trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
  pids=()
  start_display "instr-$tag"
  for mode in "${modes[@]}"; do
    # shellcheck disable=SC2046
    env $(mode_env "$mode") "$startprobe" --settle-ms 0 -- "${cmd[@]}" >/dev/null 2>>"$work/instr.err" || true
  done
  for ((r = 0; r < instr_runs; r++)); do
    for mode in "${modes[@]}"; do
      rm -f "$work/callgrind.$tag"
      # shellcheck disable=SC2046
      out=$(env $(mode_env "$mode") "$startprobe" --end-at-frame --timeout-ms 300000 -- \
            valgrind -q --tool=callgrind --callgrind-out-file="$work/callgrind.$tag" "${cmd[@]}" \
            2>>"$work/instr.err") || continue
      out=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$work/callgrind.$tag" 2>/dev/null)
      [ -n "$out" ] && echo "instr=$out" >>"$work/instr.$mode.$tag"
    done
  done
}

# Every program's callgrind starts, four programs at a time, each on an X server of its own (the
# probe takes any new window of the size for the program's).
measure_instr() {
  [ "$instr_runs" -gt 0 ] || return 0
  command -v valgrind >/dev/null || { echo "valgrind is missing (scripts/deps.sh test): no instruction counts" >&2; return 0; }
  local tag jobs=()
  running() { local p n=0; for p in "${jobs[@]}"; do kill -0 "$p" 2>/dev/null && n=$((n + 1)); done; echo "$n"; }
  for tag in "${start_tags[@]}"; do
    while [ "$(running)" -ge 4 ]; do sleep 0.5; done
    (instr_case "$tag") 2>>"$work/instr.err" &
    jobs+=($!)
    pids+=($!)
  done
  for tag in "${jobs[@]}"; do wait "$tag" || echo "an instruction count failed (see $work/instr.err)" >&2; done
}

measure_start() {
  start_display start
  start_bus
  local i mode tag n=${#start_tags[@]} k
  # One unrecorded round first, so that every program starts with warm caches (the desktop rows'
  # programs under the GNOME settings on the harness's bus: their warm-up start). Within a round
  # the programs take turns, and the one to go first moves on each round.
  for ((i = 0; i <= runs; i++)); do
    for mode in bus nobus gnome; do
      for ((k = 0; k < n; k++)); do
        tag=${start_tags[(k + i) % n]}
        if [ "$mode" = gnome ]; then
          is_desktop_tag "$tag" || continue
          if [ "$i" -eq 0 ]; then start_once "$tag" gnome warm; else start_once "$tag" gnome; fi
        elif [ "$i" -eq 0 ]; then
          start_once "$tag" nobus warm
        else
          start_once "$tag" "$mode"
        fi
      done
    done
  done
}

# --- idle cost --------------------------------------------------------------------------------
# One line per thread: tid, voluntary and non-voluntary context switches, name.
thread_switches() {
  local t
  for t in /proc/"$1"/task/*; do
    awk -v tid="${t##*/}" -v name="$(cat "$t/comm" 2>/dev/null)" \
      '/^voluntary_ctxt_switches/ {v = $2} /^nonvoluntary_ctxt_switches/ {n = $2} END {print tid, v, n, name}' \
      "$t/status" 2>/dev/null || true
  done
}
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

# CHOOSE's centre, in window coordinates: Panel2 at 0, 50 with its 2-pixel edge, Panel3 at
# 437, 8 inside it and ShadowButton1 at 5, 6 inside that, 65 x 25. A right click (which the
# button ignores) follows every left click, so that no two left clicks make a double click,
# whose second click runs nothing; clicks sent without a pause between them get lost in part.
choose_x=476 choose_y=78

fill_tickets() {
  local win=$1 n=$2 chain=() i
  for ((i = 0; i < n; i++)); do
    chain+=(mousemove --window "$win" "$choose_x" "$choose_y" click --delay 0 1 click --delay 0 3 sleep 0.01)
  done
  xdotool "${chain[@]}"
  xdotool mousemove 1200 1000
  # Count the lines through the clipboard: select all in the text area, copy, then put the
  # caret at the end again so the selection does not stay.
  # The program may still be working through the queued clicks, so ask again until all are there.
  local got=0
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$win" 200 100 click 1 key ctrl+a ctrl+c ctrl+End mousemove 1200 1000
    sleep 0.5
    got=$(xclip -o -selection clipboard 2>/dev/null | grep -c . || true)
    [ "$got" -ge "$n" ] && break
  done
  echo "$got"
}

# idle_case TAG PROGRAM STATE TICKETS: runs the case $idle_runs times on a server of its own and writes
# "switches cpu_ms lines" per run to $work/idle.TAG and the per-thread switches to idle.TAG.threads.
idle_case() {
  local tag=$1 prog=$2 state=$3 tickets=$4
  local -a mine=()
  trap 'for p in "${mine[@]}"; do kill "$p" 2>/dev/null || true; done; for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
  pids=()
  start_display "$tag"
  local other="" r ppid win lines a b c0 c1 tck
  tck=$(getconf CLK_TCK)
  if [ "$state" = inactive ]; then
    xmessage -geometry +700+600 -name tlxother "another window" >/dev/null 2>&1 &
    mine+=($!)
    other=$(timeout 10 xdotool search --sync --onlyvisible --classname tlxother | head -n1)
  fi
  for ((r = 0; r < idle_runs; r++)); do
    "$prog" >/dev/null 2>&1 &
    ppid=$!
    mine+=("$ppid")
    win=$(timeout 10 xdotool search --sync --onlyvisible --pid "$ppid" | tail -n1) || { echo "no window" >&2; return 1; }
    sleep 0.3
    lines=0
    [ "$tickets" -gt 0 ] && lines=$(fill_tickets "$win" "$tickets")
    case "$state" in
      active) xdotool windowactivate --sync "$win" ;;
      inactive) xdotool windowactivate --sync "$other" ;;
      minimized) xdotool windowminimize --sync "$win" ;;
    esac
    sleep "$settle_s"
    a=$(thread_switches "$ppid"); c0=$(cpu_ticks "$ppid")
    sleep "$idle_s"
    b=$(thread_switches "$ppid"); c1=$(cpu_ticks "$ppid")
    # Threads present at both samples count their difference, new threads all of theirs.
    awk -v run="$r" 'NR == FNR {v[$1] = $2; n[$1] = $3; next}
         {d = $2 + $3 - v[$1] - n[$1]; $1 = ""; $2 = ""; $3 = ""; sub(/^ +/, ""); print run, d, $0}' \
      <(echo "$a") <(echo "$b") >>"$work/idle.$tag.threads"
    echo "$(awk -v run="$r" '$1 == run {s += $2} END {print s + 0}' "$work/idle.$tag.threads") $(( (c1 - c0) * 1000 / tck )) $lines" >>"$work/idle.$tag"
    kill "$ppid"; wait "$ppid" 2>/dev/null || true
  done
}

measure_idle() {
  local jobs=() cases=(
    "ref-active $refwindow active 0"
    "ref-inactive $refwindow inactive 0"
    "ref-minimized $refwindow minimized 0"
    "tlx-active $tremalux active 0"
    "tlx-inactive $tremalux inactive 0"
    "tlx-minimized $tremalux minimized 0"
    "tlx1000-active $tremalux active 1000"
    "tlx1000-inactive $tremalux inactive 1000"
    "tlx1000-minimized $tremalux minimized 1000"
  ) c
  for c in "${cases[@]}"; do
    # shellcheck disable=SC2086
    (idle_case $c) 2>>"$work/idle.err" &
    jobs+=($!)
    pids+=($!)
  done
  for c in "${jobs[@]}"; do wait "$c" || echo "an idle case failed (see $work/idle.err)" >&2; done
}

# --- CHOOSE round trip ------------------------------------------------------------------------
# In-process: the window library under the real xcb platform, clicked with QTest.
measure_choose() {
  [ -n "${DISPLAY:-}" ] || start_display choose
  QT_QPA_PLATFORM=xcb "$choosebench" --runs "$((runs < 10 ? 10 : runs))" >"$work/choose" 2>>"$work/choose.err"
}

# Through the X server: XTEST presses on the real window, timed to the new line's pixels on the
# screen. 99/99 with "order" unticked: every ordered 99/99 ticket is the same line, so a view
# that moves on by one line would show no new pixels.
measure_xchoose() {
  [ -n "${DISPLAY:-}" ] || start_display xchoose
  local lines ticket out
  for lines in 10 10000 100000; do
    for ticket in 49/6 99/99; do
      local -a args=(--lines "$lines" --maximum "${ticket%/*}" --count "${ticket#*/}")
      [ "$ticket" = 99/99 ] && args+=(--unordered)
      out=$("$xchoose" --presses "$presses" -- "$prefilled" "${args[@]}" 2>>"$work/xchoose.err") || out="failed"
      echo "ticket=$ticket lines=$lines $out" >>"$work/xchoose"
    done
  done
}

# --- the table --------------------------------------------------------------------------------
field() { sed -n "s/.*$1=\([^ ]*\).*/\1/p"; }
row() { # label tremalux reference target [kind]
  local ratio="-"
  if [[ "$2" =~ ^[0-9.]+$ && "$3" =~ ^[0-9.]+$ ]] && awk -v r="$3" 'BEGIN {exit !(r > 0)}'; then
    ratio=$(awk -v t="$2" -v r="$3" 'BEGIN {printf "%.2fx", t / r}')
  fi
  printf '%-44s %12s %12s %8s   %s\n' "$1" "$2" "$3" "$ratio" "$4"
}

echo "TREMALUX whole-program figures: medians of $runs rounds, idle: $idle_runs rounds of $idle_s s ($(date -u +%Y-%m-%d), $(nproc) cores)"
wants start && { measure_start; measure_instr; }
wants idle && measure_idle
wants choose && measure_choose
wants xchoose && measure_xchoose

# start_table MODE TITLE [TAG...]: one row per program (every program unless TAGs are given), the
# medians of its starts and their ratios to the stock-widget window's in the same rounds.
start_table() {
  local mode=$1 title=$2 tag f i ref_ms ref_cpu ref_kb ref_anon ref_in
  shift 2
  local -a tags=("$@")
  [ ${#tags[@]} -gt 0 ] || tags=("${start_tags[@]}")
  echo
  echo "$title"
  printf '%-28s %8s %7s %7s %7s %8s %7s %8s %7s %9s %7s %7s %7s\n' program "start ms" "/stock" "CPU ms" "/stock" \
    "instr M" "/stock" "RSS MiB" "/stock" "anon KiB" "/stock" "exe KiB" threads
  med() { [ -s "$2" ] && field "$1" <"$2" | median || echo nan; }
  f="$work/start.$mode.stock"
  ref_ms=$(med startup_ms "$f"); ref_cpu=$(med cpu_ms "$f"); ref_kb=$(med rss_kb "$f"); ref_anon=$(med anon_kb "$f")
  ref_in=$(med instr "$work/instr.$mode.stock")
  for tag in "${tags[@]}"; do
    f="$work/start.$mode.$tag"
    [ -s "$f" ] || { printf '%-28s %8s\n' "${start_label[$tag]}" "no start"; continue; }
    i="$work/instr.$mode.$tag"
    awk -v l="${start_label[$tag]}" -v ms="$(med startup_ms "$f")" -v cpu="$(med cpu_ms "$f")" \
        -v kb="$(med rss_kb "$f")" -v anon="$(med anon_kb "$f")" -v exe="$(med exe_kb "$f")" -v th="$(med threads "$f")" \
        -v ins="$(med instr "$i")" -v rms="$ref_ms" -v rcpu="$ref_cpu" -v rkb="$ref_kb" -v ranon="$ref_anon" -v rin="$ref_in" \
        -v n="$(wc -l <"$f")" -v rounds="$runs" -v ni="$([ -s "$i" ] && wc -l <"$i" || echo 0)" -v irounds="$instr_runs" '
      function num(v) { return v ~ /^[0-9.]+$/ }
      function ratio(v, r, d) { return num(v) && num(r) && r > 0 ? sprintf("%." d "fx", v / r) : "-" }
      BEGIN {
        printf "%-28s %8.1f %7s %7.1f %7s %8s %7s %8.1f %7s %9d %7s %7d %7s%s%s\n", l, ms, ratio(ms, rms, 2), cpu,
               ratio(cpu, rcpu, 2), num(ins) ? sprintf("%.1f", ins / 1e6) : "-", ratio(ins, rin, 3), kb / 1024,
               ratio(kb, rkb, 3), anon, ratio(anon, ranon, 3), exe, th, n < rounds ? "  (" n " starts)" : "",
               ni < irounds ? "  (" ni " counts)" : ""
      }'
  done
}

if wants start; then
  start_table bus "Start-up to the first painted frame and memory 0.5 s later, with a private session bus (dbus-daemon of the harness's own):"
  start_table nobus "The same rounds without a session bus (no DBUS_SESSION_BUS_ADDRESS):"
  if [ -n "$gtk_theme_plugin" ]; then theme_note="Qt's GTK 3 theme installed"; else
    theme_note="Qt's GTK 3 theme NOT installed (scripts/deps.sh test), so no theme plugin to load"; fi
  start_table gnome "The desktop rows: a GNOME session's settings ($gnome_env, $theme_note), on the private bus after one warm-up start:" \
    "${desktop_tags[@]}"
  echo "start ms: from fork() to the first frame on the screen; CPU ms: the CPU time of all the program's threads by then;"
  echo "instr M: instructions from exec to the first frame under callgrind (median of $instr_runs starts); anon KiB:"
  echo "anonymous memory (RssAnon); exe KiB: resident pages of the program's own executable file; ratios to the stock-widget window."
  echo "Target for TREMALUX: instructions, RSS and threads at or below the stock-widget window's."
fi

if wants idle || wants choose || wants xchoose; then
  printf '\n%-44s %12s %12s %8s   %s\n' figure TREMALUX reference ratio target
fi
if wants idle; then
  blinks=$(( idle_s * 1000 / 500 ))
  for state in active inactive minimized; do
    target="none"; [ $state = active ] && target="caret blink only (~$blinks toggles)"
    for kind in tlx tlx1000; do
      label="idle wake-ups / ${idle_s} s, $state"; [ $kind = tlx1000 ] && label="$label, 1000 tickets"
      ref=$(awk '{print $1}' "$work/idle.ref-$state" 2>/dev/null | median)
      row "$label" "$(awk '{print $1}' "$work/idle.$kind-$state" 2>/dev/null | median)" "$ref" "$target"
      label="idle CPU ms / ${idle_s} s, $state"; [ $kind = tlx1000 ] && label="$label, 1000 tickets"
      ref=$(awk '{print $2}' "$work/idle.ref-$state" 2>/dev/null | median)
      row "$label" "$(awk '{print $2}' "$work/idle.$kind-$state" 2>/dev/null | median)" "$ref" "none"
    done
  done
  for state in active inactive minimized; do
    got=$(awk '{print $3}' "$work/idle.tlx1000-$state" 2>/dev/null | sort -u | tr '\n' ' ')
    [ "$got" = "1000 " ] || echo "note: lines in the text area for the 1000-ticket $state runs: ${got:-none}" >&2
  done
fi
if wants choose; then
  while read -r line; do
    case "$line" in
      choose*)
        row "CHOOSE in-process $(echo "$line" | field ticket), $(echo "$line" | field lines) lines (ms)" \
          "$(echo "$line" | field median_ms)" "16.0" "under one frame (16 ms)" ;;
    esac
  done <"$work/choose"
fi
if wants xchoose; then
  while read -r line; do
    label="CHOOSE via X server $(echo "$line" | field ticket), $(echo "$line" | field lines) lines"
    row "$label (ms)" "$(echo "$line" | field median_ms)" "16.0" "under one frame (16 ms)"
    row "$label, worst (ms)" "$(echo "$line" | field max_ms)" "16.0" "under one frame (16 ms)"
  done <"$work/xchoose"
fi
if wants choose || wants xchoose; then
  echo "(reference column for CHOOSE: one frame at 60 Hz; the round trips through the X server are medians and worsts of $presses presses)"
fi

if wants idle; then
  echo
  echo "TREMALUX wake-ups by thread (median run of each case):"
  for tag in tlx-active tlx-inactive tlx-minimized tlx1000-active tlx1000-inactive tlx1000-minimized; do
    [ -f "$work/idle.$tag" ] || continue
    med=$(awk '{print $1}' "$work/idle.$tag" | median)
    run=$(awk -v m="$med" '{d = $1 - m; if (d < 0) d = -d; if (best == "" || d < best) {best = d; r = NR - 1}} END {print r}' "$work/idle.$tag")
    woken=$(awk -v r="$run" '$1 == r && $2 > 0 {$1 = ""; printf "%s;", $0}' "$work/idle.$tag.threads")
    echo "  $tag: ${woken:-no thread woke}"
  done
fi

#!/usr/bin/env bash
# Whole-program figures for TREMALUX, side by side with the bare reference window, under Xvfb
# with openbox. Run by hand, never by the test suite; it prints figures and never fails on them.
#
#   bench/harness/run.sh [--build DIR] [--runs N] [--idle-seconds S] [--only start|idle|choose]...
#
#   --build DIR        build folder (default: build-bench beside this tree); configured and the
#                      needed targets built when missing
#   --runs N           runs per figure, the median is reported (default 10, at least 1)
#   --idle-seconds S   length of one idle measurement (default 10)
#   --only PART        measure only this part; may be given more than once
#   --keep-logs        keep the work folder with every run's raw figures and print its path
#
# Each idle case (program x state) runs on an X server of its own, all cases at once, so the
# whole idle part takes about runs x (idle-seconds + 3) seconds; start-up and the CHOOSE round
# trip run alone on one server so that nothing else competes with them.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build-bench"
runs=10
idle_s=10
settle_s=1
parts=()
keep_logs=0

die() { echo "run.sh: $*" >&2; exit 2; }
is_count() { [[ "$1" =~ ^[0-9]+$ ]] && [ "$1" -ge 1 ] && [ "$1" -le 1000 ]; }

while [ $# -gt 0 ]; do
  case "$1" in
    --build) [ $# -ge 2 ] || die "--build needs a folder"; build=$(realpath -m -- "$2"); shift 2 ;;
    --runs) [ $# -ge 2 ] && is_count "$2" || die "--runs needs a whole number from 1 to 1000"; runs=$2; shift 2 ;;
    --idle-seconds) [ $# -ge 2 ] && is_count "$2" || die "--idle-seconds needs a whole number from 1 to 1000"; idle_s=$2; shift 2 ;;
    --only)
      [ $# -ge 2 ] || die "--only needs start, idle or choose"
      case "$2" in start|idle|choose) parts+=("$2") ;; *) die "--only takes start, idle or choose, not '$2'" ;; esac
      shift 2 ;;
    --keep-logs) keep_logs=1; shift ;;
    -h|--help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) die "unknown argument '$1' (see --help)" ;;
  esac
done
[ ${#parts[@]} -gt 0 ] || parts=(start idle choose)
wants() { local p; for p in "${parts[@]}"; do [ "$p" = "$1" ] && return 0; done; return 1; }

for tool in Xvfb openbox xdotool xmessage xclip xprop cmake; do
  command -v "$tool" >/dev/null || die "$tool is missing: run scripts/deps.sh test"
done

# --- build ------------------------------------------------------------------------------------
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DTREMALUX_BENCH=ON >/dev/null
fi
build_log=$(mktemp /tmp/tremalux-bench-build.XXXXXX)
if cmake --build "$build" -j "$(nproc)" --target tremalux tremalux-refwindow tremalux-startprobe tremalux-choose-bench >"$build_log" 2>&1; then
  rm -f "$build_log"
else
  echo "run.sh: the build failed (log in $build_log); measuring the programs built before" >&2
fi
# Paths of the built programs, written by CMake at configure time.
# shellcheck source=/dev/null
source "$build/bench/harness/programs.sh"
for p in "$tremalux" "$refwindow" "$startprobe" "$choosebench"; do
  [ -x "$p" ] || die "not built: $p"
done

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

# Starts Xvfb (it picks a free display and reports it through -displayfd) and openbox on it,
# waits until the window manager has taken the screen and sets DISPLAY.
start_display() {
  local tag=$1 f="$work/display.$1" n
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -br -noreset 9>"$f" >"$work/xvfb.$tag.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do grep -q '^[0-9]' "$f" 2>/dev/null && break; sleep 0.1; done
  n=$(head -n1 "$f")
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "Xvfb did not start (see $work/xvfb.$tag.log)" >&2; return 1; }
  export DISPLAY=":$n"
  openbox --sm-disable >"$work/openbox.$tag.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "openbox did not start" >&2; return 1; }
  # The pointer rests outside every window we measure, so no hover or hint timer runs.
  xdotool mousemove 1200 1000
}

median() {
  sort -g | awk '{a[NR] = $1} END { if (NR == 0) print "nan"; else if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

# --- start-up and memory ----------------------------------------------------------------------
measure_start() {
  start_display start
  local i prog out
  # One unrecorded round first, so that both programs start with warm caches.
  for ((i = 0; i <= runs; i++)); do
    for prog in ref tlx; do
      if [ $prog = ref ]; then out=$("$startprobe" -- "$refwindow" 2>>"$work/start.err")
      else out=$("$startprobe" -- "$tremalux" 2>>"$work/start.err"); fi
      [ "$i" -eq 0 ] && continue
      echo "$out" >>"$work/start.$prog"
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
  local got=0 try
  for try in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$win" 200 100 click 1 key ctrl+a ctrl+c ctrl+End mousemove 1200 1000
    sleep 0.5
    got=$(xclip -o -selection clipboard 2>/dev/null | grep -c . || true)
    [ "$got" -ge "$n" ] && break
  done
  echo "$got"
}

# idle_case TAG PROGRAM STATE TICKETS: runs the case $runs times on a server of its own and writes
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
  for ((r = 0; r < runs; r++)); do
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
measure_choose() {
  [ -n "${DISPLAY:-}" ] || start_display choose
  QT_QPA_PLATFORM=xcb "$choosebench" --runs "$((runs < 10 ? 10 : runs))" >"$work/choose" 2>>"$work/choose.err"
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

echo "TREMALUX whole-program figures: median of $runs runs, idle over $idle_s s ($(date -u +%Y-%m-%d), $(nproc) cores)"
wants start && measure_start
wants idle && measure_idle
wants choose && measure_choose

printf '\n%-44s %12s %12s %8s   %s\n' figure TREMALUX reference ratio target
if wants start; then
  row "start-up to first painted frame (ms)" \
    "$(field startup_ms <"$work/start.tlx" | median)" "$(field startup_ms <"$work/start.ref" | median)" "within 1.15x"
  row "resident memory after start-up (MiB)" \
    "$(field rss_kb <"$work/start.tlx" | median | awk '{printf "%.1f", $1 / 1024}')" \
    "$(field rss_kb <"$work/start.ref" | median | awk '{printf "%.1f", $1 / 1024}')" "within 1.2x"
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
        row "CHOOSE round trip $(echo "$line" | field ticket), $(echo "$line" | field lines) lines (ms)" \
          "$(echo "$line" | field median_ms)" "16.0" "under one frame (16 ms)" ;;
    esac
  done <"$work/choose"
  echo "(reference column for CHOOSE: one frame at 60 Hz)"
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

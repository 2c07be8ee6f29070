# shellcheck shell=bash
# A full text area copied whole and pasted into another program, for each kind of fill: empty
# lines, tickets of 49/6 and of 99/99, and lines of 80 characters. Select all and copy, then
# xclip reads the clipboard back: it offers plain text only, the paste gives every line that went
# in, and the process's peak memory stays under 256 MiB through the copy and the paste.
# Run by harness.sh with e2e_fullarea (tests/e2e/fullarea.cpp) as the program: the real window,
# which fills its text area from its event loop until the area refuses a line. E2E_PEAK_BOUND=off
# (the sanitizer build) prints the memory figures without holding them to the bound.

readonly TEXT_AREA="220 110"
readonly PEAK_LIMIT_KB=$((256 * 1024))
# A fill of 200,000 lines takes some seconds, more on a slow machine.
E2E_TIMEOUT=120

# status_kb FIELD: a figure of the program's /proc status in kB (VmHWM: the peak, VmRSS: now).
status_kb() { awk -v f="$1:" '$1 == f { print $2 }' "/proc/$APP_PID/status"; }
mib() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }

# What a clipboard owner offers besides its data: these targets say nothing of the text.
readonly META_TARGETS=" TIMESTAMP TARGETS MULTIPLE SAVE_TARGETS "
# Plain text, and the X11 names of plain text that Qt derives from it.
readonly TEXT_TARGETS=" text/plain text/plain;charset=utf-8 UTF8_STRING STRING TEXT "

selection_targets() { timeout 10 xclip -out -selection "$1" -target TARGETS 2>/dev/null; }
offers_plain_text() { selection_targets clipboard | grep -qx 'text/plain'; }

for fill in empty 49/6 99/99 80; do
  put="$E2E_WORK/put.txt" pasted="$E2E_WORK/pasted.txt"
  app_start E2E_FILL="$fill" E2E_FILL_RECORD="$put"
  filled() { grep -q '^filled ' "$E2E_WORK/app-$APP_RUNS.log"; }
  wait_until "$E2E_TIMEOUT" filled || e2e_fail "$fill: the program did not fill its text area ($(app_state))"
  lines=$(grep -c '' "$put" || true)
  before=$(status_kb VmHWM)

  clipboard_mark
  activate "$APP_WIN"
  # Once: each copy of a full area is a large piece of work, and a second one queued behind the
  # first would measure two.
  click $TEXT_AREA
  xdotool key --clearmodifiers ctrl+a ctrl+c || e2e_fail "$fill: xdotool could not press Ctrl+A, Ctrl+C"
  wait_until "$E2E_TIMEOUT" offers_plain_text || e2e_fail "$fill: the copy did not reach the clipboard"

  # Ctrl+A made the PRIMARY selection, Ctrl+C the CLIPBOARD: both offer plain text only.
  for selection in primary clipboard; do
    targets=$(selection_targets "$selection")
    for target in $targets; do
      [[ $META_TARGETS$TEXT_TARGETS == *" $target "* ]] ||
        e2e_fail "$fill: the $selection selection offers $target besides plain text (all: $(echo $targets))"
    done
    echo "ok: $fill: the $selection selection offers plain text only: $(echo $targets)"
  done

  timeout 120 xclip -out -selection clipboard >"$pasted" || e2e_fail "$fill: xclip could not paste"
  if ! cmp -s "$put" "$pasted"; then
    e2e_fail "$fill: the paste differs from the $lines lines that went in: $(cmp "$put" "$pasted" 2>&1 | head -n 1)"
  fi
  echo "ok: $fill: the paste gives all $lines lines line for line ($(wc -c <"$pasted") bytes)"

  peak=$(status_kb VmHWM)
  echo "$fill: peak $(mib "$before") MiB before the copy, $(mib "$peak") MiB after copy and paste," \
    "resident $(mib "$(status_kb VmRSS)") MiB"
  if [ "${E2E_PEAK_BOUND:-on}" = on ]; then
    ((peak < PEAK_LIMIT_KB)) || e2e_fail "$fill: the peak is $(mib "$peak") MiB, not under 256 MiB"
    echo "ok: $fill: the peak stays under 256 MiB"
  else
    echo "note: $fill: the bound of 256 MiB is not held in this build (E2E_PEAK_BOUND=$E2E_PEAK_BOUND)"
  fi

  kill -TERM "$APP_PID"
  app_wait_exit
  [ "$APP_RC" -eq 0 ] || e2e_fail "$fill: exit code $APP_RC after SIGTERM"
done

# shellcheck shell=bash
# The command line: --help and --version print their text and end with 0, anything else is named
# in one line with a hint to --help and ends with 2, Qt's own options (-geometry, -style,
# -platform, ...) included, since no argument may change the fixed window. None of them opens the
# window: with an X server there to be found (the harness's, in DISPLAY), the program makes no
# connection of any kind, as strace, following every thread, shows.
# Run by harness.sh, which provides the X server, openbox and the helpers.
#
# E2E_VERSION is the project's version, from CMake.
: "${E2E_VERSION:?the project version is needed}"

command -v strace >/dev/null || e2e_fail "strace is needed to see that no connection is made"

readonly HINT="Try 'tremalux --help' for more information."
usage_first_line="Usage: tremalux [OPTION]"

# Each case: a name, the arguments (in the shell's quoting), the exit status, and what is printed:
# "usage" (the usage on standard output, nothing on standard error), "version" (the version line
# on standard output), or "unknown:TEXT" (standard output empty; on standard error exactly the line
# "tremalux: unknown option 'TEXT'" and the hint), then the locale (C.UTF-8 unless a row names
# another). In the line, a byte that is no character is written \xHH; a control, a separator or a
# bidirectional control \xHH below U+0080 and \uHHHH above; a backslash \\.
cases=(
  "--help|--help|0|usage"
  "-h|-h|0|usage"
  "--version|--version|0|version"
  "-V|-V|0|version"
  "an unknown option|--bogus|2|unknown:--bogus"
  "Qt's -geometry|-geometry +10+10|2|unknown:-geometry"
  "Qt's -style|-style fusion|2|unknown:-style"
  "Qt's -stylesheet|-stylesheet /dev/null|2|unknown:-stylesheet"
  "Qt's -platform|-platform offscreen|2|unknown:-platform"
  "Qt's -display|-display :0|2|unknown:-display"
  "a word that is no option|tickets|2|unknown:tickets"
  "an empty argument|''|2|unknown:"
  "a newline in the argument stays on the one line|\$'--a\\nb'|2|unknown:--a\\x0ab"
  "an escape sequence (ESC [ 2 J) and DEL|\$'\\x1b[2J\\x7f'|2|unknown:\\x1b[2J\\x7f"
  "a raw C1 byte (CSI, 0x9b) is no UTF-8|\$'\\x9b31mred'|2|unknown:\\x9b31mred"
  "C1 controls as characters (U+009B, U+0085, U+0080)|\$'\\xc2\\x9b31m\\xc2\\x85\\xc2\\x80'|2|unknown:\\u009b31m\\u0085\\u0080"
  "the line and paragraph separators (U+2028, U+2029)|\$'a\\xe2\\x80\\xa8b\\xe2\\x80\\xa9c'|2|unknown:a\\u2028b\\u2029c"
  "the bidirectional controls|\$'<\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac\\xe2\\x80\\xad\\xe2\\x80\\xae\\xe2\\x81\\xa6\\xe2\\x81\\xa7\\xe2\\x81\\xa8\\xe2\\x81\\xa9\\xd8\\x9c>'|2|unknown:<\\u200e\\u200f\\u202a\\u202b\\u202c\\u202d\\u202e\\u2066\\u2067\\u2068\\u2069\\u061c>"
  "bytes that are no UTF-8 (stray, overlong, surrogate, cut short)|\$'\\x80\\xc0\\xaf\\xed\\xa0\\x80\\xf4\\x90\\x80\\x80\\xe2\\x82'|2|unknown:\\x80\\xc0\\xaf\\xed\\xa0\\x80\\xf4\\x90\\x80\\x80\\xe2\\x82"
  "letters of any script stay as they are|\$'caf\\xc3\\xa9-\\xce\\xb1\\xce\\xb2-\\xe6\\x95\\xb0-\\xf0\\x9f\\x8e\\xb2'|2|unknown:café-αβ-数-🎲"
  "a backslash is doubled, so that no escape is ambiguous|'--a\\x0ab'|2|unknown:--a\\\\x0ab"
  "a terminal without UTF-8 (LC_ALL=C) gets every byte above ASCII escaped|\$'caf\\xc3\\xa9'|2|unknown:caf\\xc3\\xa9|C"
  "the first argument decides|--version --bogus|0|version"
)
failed=0
for row in "${cases[@]}"; do
  IFS='|' read -r name argstr status expected locale <<<"$row"
  eval "args=($argstr)"
  rc=0
  # shellcheck disable=SC2154  # args is set by the eval
  LC_ALL=${locale:-C.UTF-8} ASAN_OPTIONS="$(traced_asan_options)" timeout -k 5 60 strace -f -qq -e trace=connect -o "$E2E_WORK/connect.log" \
    "$TREMALUX" "${args[@]}" >"$E2E_WORK/out" 2>"$E2E_WORK/err" </dev/null || rc=$?
  problem=
  out=$(cat "$E2E_WORK/out")
  err=$(cat "$E2E_WORK/err")
  case $expected in
    usage)
      [ "$(head -n 1 "$E2E_WORK/out")" = "$usage_first_line" ] || problem="the usage does not start '$usage_first_line'"
      grep -q -- '--version' "$E2E_WORK/out" || problem="the usage does not name --version"
      [ -z "$err" ] || problem="standard error is not empty"
      ;;
    version)
      [ "$out" = "tremalux $E2E_VERSION" ] || problem="standard output is not 'tremalux $E2E_VERSION'"
      [ -z "$err" ] || problem="standard error is not empty"
      ;;
    unknown:*)
      want="tremalux: unknown option '${expected#unknown:}'"
      [ "$err" = "$want"$'\n'"$HINT" ] || problem="standard error is not the line \"$want\" and the hint"
      [ -z "$out" ] || problem="standard output is not empty"
      ;;
  esac
  [ "$rc" -eq "$status" ] || problem="exit status $rc, not $status"
  if grep -q 'connect(' "$E2E_WORK/connect.log"; then
    problem="it connected: $(grep 'connect(' "$E2E_WORK/connect.log" | head -n 3 | tr '\n' ' ')"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: $name ($argstr): $problem; stdout: '$out', stderr: '$err'" >&2
    failed=1
  else
    echo "ok: $name ($argstr): exit status $rc, no connection made"
  fi
done
[ "$failed" -eq 0 ] || exit 1
# The window can still be started, with no argument.
app_start
kill -TERM "$APP_PID"
app_wait_exit
[ "$APP_RC" -eq 0 ] || e2e_fail "without arguments, SIGTERM ended the program with $APP_RC"
echo "ok: without arguments the window starts"

# shellcheck shell=bash
# Pictures compared by the shell tests (the window's look, the installed icons). Sourced, not run.

# differing_pixels A B [FUZZ]: how many pixels of pictures A and B differ, by more than FUZZ when
# it is given (a percentage or a value, as ImageMagick's -fuzz takes it), as a whole number.
# ImageMagick's compare writes the count for -metric AE; later releases (7.1.1-44 on) follow it
# with the count normalised to the picture's size in brackets, "1234 (0.0098)", so the count is
# the first number of the answer. When compare gives no count, says why on standard error and
# returns 1.
differing_pixels() {
  local a=$1 b=$2 fuzz=${3:-} out rc=0 count
  local options=(-metric AE)
  [ -n "$fuzz" ] && options+=(-fuzz "$fuzz")
  out=$(compare "${options[@]}" "$a" "$b" null: 2>&1) || rc=$?
  # compare exits 1 when the pictures differ, which is an answer here, not an error.
  if [ "$rc" -gt 1 ]; then
    echo "compare cannot compare $a and $b: $out" >&2
    return 1
  fi
  read -r count _ <<<"$out"
  # The count in plain or in exponent notation (1.23457e+06), on the answer's only line.
  if [[ $out == *$'\n'* || ! ${count:-} =~ ^[0-9]+(\.[0-9]+)?(e\+?[0-9]+)?$ ]]; then
    echo "compare gave no pixel count for $a and $b: $out" >&2
    return 1
  fi
  awk -v n="$count" 'BEGIN { printf "%d\n", n }'
}

#!/usr/bin/env bash
# scripts/screenshot, which makes the README's picture, run into a scratch file: the picture is a
# PNG of the window's stored size with the window's colours in it (not an empty or cut-off crop),
# and the repository's own screenshot.png is left as it was.
#
#   screenshot.sh SOURCE-DIR TREMALUX-BINARY
set -euo pipefail
source_dir=${1:?usage: $0 SOURCE-DIR TREMALUX-BINARY}
tremalux=${2:?usage: $0 SOURCE-DIR TREMALUX-BINARY}
# shellcheck source=../support/stored-place.sh
source "$source_dir/tests/support/stored-place.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tremalux-screenshot.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

readme_picture() { md5sum <"$source_dir/screenshot.png" 2>/dev/null || echo none; }
before=$(readme_picture)
"$source_dir/scripts/screenshot" --out "$work/shot.png" "$tremalux" || fail "scripts/screenshot ended with $?"
[ -s "$work/shot.png" ] || fail "scripts/screenshot wrote no picture"
[ "$(readme_picture)" = "$before" ] || fail "scripts/screenshot --out changed the repository's screenshot.png"

format=$(identify -format '%m %wx%h' "$work/shot.png") || fail "identify cannot read the picture"
[ "$format" = "PNG ${FORM_WIDTH}x$FORM_HEIGHT" ] || fail "the picture is '$format', not 'PNG ${FORM_WIDTH}x$FORM_HEIGHT'"
# The window's gradients alone give hundreds of colours; an empty crop of the root window has one.
colours=$(identify -format '%k' "$work/shot.png")
((colours >= 64)) || fail "the picture has only $colours colours: it does not show the window"
echo "ok: scripts/screenshot writes a ${FORM_WIDTH}x$FORM_HEIGHT PNG of the window ($colours colours)"

#!/usr/bin/env bash
# Installs the built tree into a scratch prefix with `cmake --install` and checks that a desktop
# finds everything where it looks for it: the program in bin/, its desktop entry, its icon in the
# hicolor theme at each size (32x32 the window's own XPM, pixel for pixel) and as a scalable
# drawing, its AppStream listing, its manual page, copyright and changelog.
#
#   install-test.sh CMAKE BUILD-DIR SOURCE-DIR
set -euo pipefail

# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
expect_arguments 3 "CMAKE BUILD-DIR SOURCE-DIR" "$@"
cmake=$1 build=$2 source=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/tremalux-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log" >&2; fail "cmake --install failed"; }

check_layout "$prefix"
check_program_links_system_libraries "$prefix/bin/tremalux" "$build"
check_desktop_entry "$prefix" "$prefix/share/applications/tremalux.desktop"
check_icons "$prefix/share/icons/hicolor" "$source/resources/tremalux.xpm"
check_documents "$prefix" "$source"
check_listing_tree "$prefix"

echo "PASS: install layout in $prefix"

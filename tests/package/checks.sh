# shellcheck shell=bash
# Checks shared by the install test and the package test: both end with an installed tree (a
# `cmake --install` prefix, or the /usr of an unpacked .deb) and ask the same of it.
# Sourced, not run; the caller sets $work, its own scratch folder.

# shellcheck source=../support/images.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/images.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Ends the script with its usage unless it was given COUNT arguments.
#   expect_arguments COUNT "NAMES OF THE ARGUMENTS" "$@"
expect_arguments() {
  local count=$1 names=$2
  shift 2
  if [ $# -ne "$count" ]; then
    echo "usage: $0 $names" >&2
    exit 2
  fi
}

# The sizes of the icon in the hicolor theme, and so of the window's icon.
icon_sizes="16 24 32 48 64"

# The release the build names, from CMake (tests/package/CMakeLists.txt).
release_version=${TREMALUX_VERSION:?the test runs with TREMALUX_VERSION set to the project version}
release_date=${TREMALUX_RELEASE_DATE:?the test runs with TREMALUX_RELEASE_DATE set to the release date}
homepage=${TREMALUX_HOMEPAGE:?the test runs with TREMALUX_HOMEPAGE set to the publisher home page}

# Builds the Debian package with CPack into $work/out and sets deb to its path. Its own package
# directory keeps CPack's staging area out of the build tree, so a parallel test or a second run
# never meets a half-written one. It packs the tree as built: CPack builds nothing first (see
# cmake/Packaging.cmake), so nothing here races the other tests reading it.
build_deb() {
  local cpack=$1 config=$2 debs
  # Under the umask that Debian 13 gives its users, which must not reach the package's modes.
  # shellcheck disable=SC2154  # work is the sourcing script's
  (umask 0002 && "$cpack" --config "$config" -G DEB -B "${work:?}/out") >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
  shopt -s nullglob
  debs=("$work/out"/tremalux_*.deb)
  shopt -u nullglob
  [ ${#debs[@]} -eq 1 ] || { cat "$work/cpack.log" >&2; fail "expected one tremalux_*.deb, found ${#debs[@]}"; }
  deb=${debs[0]}
  [ "$(basename "$deb")" = "tremalux_${release_version}_$(dpkg --print-architecture).deb" ] \
    || fail "package file name $(basename "$deb") is not tremalux_${release_version}_$(dpkg --print-architecture).deb"
  echo "ok: built $(basename "$deb")"
}

# Built as Debian builds its own packages: a position-independent program whose relocations are
# read-only and bound at start-up, with the stack protector and fortify's checked libc calls.
check_hardened() {
  local program=$1 header dynamic segments symbols
  header=$(readelf -hW "$program") && dynamic=$(readelf -dW "$program") \
    && segments=$(readelf -lW "$program") && symbols=$(readelf --dyn-syms -W "$program") \
    || fail "readelf cannot read $program"
  grep -qE 'Type: +DYN ' <<<"$header" && grep -qE 'FLAGS_1\).*PIE' <<<"$dynamic" \
    || fail "$program is not a position-independent executable"
  grep -q GNU_RELRO <<<"$segments" || fail "$program has no read-only relocations (relro)"
  grep -qE '\(FLAGS\).*BIND_NOW' <<<"$dynamic" || fail "$program does not bind its symbols at start-up (now)"
  grep -qw '__stack_chk_fail' <<<"$symbols" || fail "$program is built without the stack protector"
  grep -qE ' __[a-z_]+_chk(@|$)' <<<"$symbols" || fail "$program calls no fortified libc function"
  echo "ok: hardened: PIE, relro, bindnow, stack protector, fortify"
}

# Stripped of its symbols and of the sections that only name the tools that made it.
check_stripped() {
  local program=$1 sections section
  # One section name a line, from readelf's table ("  [ 3] .note.gnu.build-id NOTE ...").
  sections=$(readelf -SW "$program" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\).*/\1/p') \
    && [ -n "$sections" ] || fail "readelf cannot list the sections of $program"
  for section in .symtab .debug_info .comment .note; do
    if grep -qxF "$section" <<<"$sections"; then fail "$program keeps its $section section"; fi
  done
  echo "ok: stripped, without .comment and .note"
}

# Exactly these files, as regular files: a symlink into the source tree or a stray library or
# test binary would go unnoticed on the build machine and break on the user's.
check_layout() {
  local prefix=$1
  local expected actual
  local size
  expected=$({
    printf '%s\n' \
      bin/tremalux \
      share/applications/tremalux.desktop \
      share/icons/hicolor/scalable/apps/tremalux.svg \
      share/metainfo/example.tremalux.tremalux.metainfo.xml \
      share/man/man1/tremalux.1.gz \
      share/doc/tremalux/copyright \
      share/doc/tremalux/changelog.gz
    for size in $icon_sizes; do echo "share/icons/hicolor/${size}x$size/apps/tremalux.png"; done
  } | sort)
  actual=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
  if [ "$actual" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "installed files differ from the expected layout under $prefix (- expected, + found)"
  fi
  local f
  for f in $expected; do
    [ -f "$prefix/$f" ] && [ ! -L "$prefix/$f" ] || fail "$f is not a regular file"
  done
  [ -x "$prefix/bin/tremalux" ] || fail "bin/tremalux is not executable"
  echo "ok: layout"
}

# The installed program must run on the system's Qt alone: no run path back into the build tree
# and every library found without LD_LIBRARY_PATH.
check_program_links_system_libraries() {
  local program=$1 build=$2
  local dynamic libs
  dynamic=$(readelf -d "$program") || fail "$program is not an ELF file"
  if grep -E '\((RPATH|RUNPATH)\)' <<<"$dynamic" | grep -qF "$build"; then
    fail "$program keeps a run path into the build tree: $(grep -E 'RPATH|RUNPATH' <<<"$dynamic")"
  fi
  libs=$(env -u LD_LIBRARY_PATH ldd "$program") || fail "ldd cannot read $program"
  if grep -q 'not found' <<<"$libs"; then
    fail "$program needs libraries that the system does not have: $(grep 'not found' <<<"$libs")"
  fi
  grep -qE 'libQt6Widgets\.so\.6 => /' <<<"$libs" || fail "$program does not link the system's Qt 6 Widgets"
  if grep -F "$build" <<<"$libs"; then
    fail "$program loads libraries from the build tree"
  fi
  echo "ok: links the system's libraries only"
}

# The value of KEY in the [Desktop Entry] group of FILE; empty when missing.
desktop_value() {
  local file=$1 key=$2
  awk -v key="$key" '
    /^\[/ { in_entry = ($0 == "[Desktop Entry]"); next }
    in_entry && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
  ' "$file"
}

check_desktop_entry() {
  local prefix=$1 entry=$2
  [ -f "$entry" ] || fail "no desktop entry at $entry"
  if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
    echo "ok: desktop-file-validate accepts the entry"
  else
    echo "note: desktop-file-validate not found (package desktop-file-utils); checking the keys only"
  fi
  local key want got
  while read -r key want; do
    got=$(desktop_value "$entry" "$key")
    [ "$got" = "$want" ] || fail "desktop entry: $key is '$got', expected '$want'"
  done <<'EOF'
Type Application
Name TREMALUX
GenericName Lottery Number Picker
Exec tremalux
Icon tremalux
Terminal false
StartupNotify true
EOF
  tr ';' '\n' <<<"$(desktop_value "$entry" Categories)" | grep -qx Utility \
    || fail "desktop entry: Categories '$(desktop_value "$entry" Categories)' lacks Utility"
  [ -n "$(desktop_value "$entry" Comment)" ] || fail "desktop entry: no Comment"
  tr ';' '\n' <<<"$(desktop_value "$entry" Keywords)" | grep -qx lottery \
    || fail "desktop entry: Keywords '$(desktop_value "$entry" Keywords)' lacks lottery"
  # What the menu will run and show must be what was installed next to it.
  local exec icon
  exec=$(desktop_value "$entry" Exec)
  [ -x "$prefix/bin/${exec%% *}" ] || fail "desktop entry runs '${exec%% *}', which is not in bin/"
  icon=$(desktop_value "$entry" Icon)
  [ -f "$prefix/share/icons/hicolor/32x32/apps/$icon.png" ] || fail "no 32x32 icon named $icon"
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"
  echo "ok: desktop entry"
}

# The pixel at X,Y of a picture as ImageMagick spells it, e.g. srgba(255,0,0,1).
pixel_at() {
  identify -format "%[pixel:p{$2,$3}]" "$1"
}

check_icons() {
  local hicolor=$1 xpm=$2
  local png=$hicolor/32x32/apps/tremalux.png svg=$hicolor/scalable/apps/tremalux.svg
  command -v compare >/dev/null 2>&1 && command -v identify >/dev/null 2>&1 \
    || fail "the icon checks need ImageMagick (compare, identify)"
  file -b "$png" | grep -q '^PNG image data, 32 x 32,' || fail "$png is not a 32x32 PNG: $(file -b "$png")"
  local n
  n=$(differing_pixels "$xpm" "$png" 0) || fail "cannot compare the 32x32 PNG with the window's XPM icon"
  [ "$n" -eq 0 ] || fail "the 32x32 PNG differs from the window's XPM icon in $n pixels"
  # A taskbar shows the icon on its own colour: outside the disc must be see-through.
  local corner
  for corner in "0 0" "31 0" "0 31" "31 31"; do
    # shellcheck disable=SC2086
    [ "$(pixel_at "$png" $corner)" = "srgba(0,0,0,0)" ] \
      || fail "the 32x32 icon is not transparent at its corner $corner: $(pixel_at "$png" $corner)"
  done
  echo "ok: 32x32 icon is the window's XPM, transparent outside the disc"

  # The other sizes are the scalable drawing: each must be the same picture at its own size. The
  # probes are points of the 32x32 icon, scaled.
  local size probe x y want got
  for size in $icon_sizes; do
    [ "$size" -eq 32 ] && continue
    png=$hicolor/${size}x$size/apps/tremalux.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," \
      || fail "$png is not a ${size}x$size PNG: $(file -b "$png")"
    while read -r probe x y want; do
      x=$((x * size / 32)) y=$((y * size / 32))
      got=$(pixel_at "$png" "$x" "$y")
      [ "$got" = "$want" ] || fail "the ${size}x$size icon at $x,$y ($probe) is $got, expected $want"
    done <<'EOF'
corner 0 0 srgba(0,0,0,0)
corner 31 31 srgba(0,0,0,0)
disc-below-the-bar 16 24 srgba(255,0,0,1)
bar 16 9 srgba(255,255,0,1)
left-of-the-bar 4 9 srgba(255,0,0,1)
right-of-the-bar 27 9 srgba(255,0,0,1)
EOF
  done
  echo "ok: the icon at $icon_sizes pixels: the XPM at 32, the scalable drawing at the others"

  grep -q '<svg' "$svg" || fail "$svg holds no SVG drawing"
  if command -v rsvg-convert >/dev/null 2>&1; then
    # Drawn at 32x32, the scalable icon must be the XPM but for the antialiased rim of the disc:
    # a missing or misplaced bar, another colour or an opaque ground all cost far more pixels.
    local render=${work:?}/svg-at-32.png
    rsvg-convert -w 32 -h 32 "$svg" -o "$render" || fail "rsvg-convert cannot draw $svg"
    n=$(differing_pixels "$xpm" "$render" 40%) || fail "cannot compare the scalable icon drawn at 32x32 with the XPM"
    [ "$n" -le 32 ] || fail "the scalable icon drawn at 32x32 differs from the XPM in $n pixels (at most 32 allowed)"
    echo "ok: scalable icon drawn at 32x32 matches the XPM ($n rim pixels differ)"
  else
    echo "note: rsvg-convert not found (package librsvg2-bin); the scalable icon is not drawn"
  fi
}

# The copyright file, the changelog, the manual page and the AppStream listing: each valid in its
# own format, and each naming this release and this licence.
check_documents() {
  local prefix=$1 source=$2
  local doc=$prefix/share/doc/tremalux

  # Debian's machine-readable copyright: the holder and the text of LICENSE, word for word.
  local copyright=$doc/copyright
  head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "$copyright is not in the machine-readable format: $(head -n1 "$copyright")"
  local holder
  holder=$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")
  [ -n "$holder" ] || fail "LICENSE has no 'Copyright (c)' line"
  grep -qxF "Copyright: $holder" "$copyright" || fail "$copyright does not name '$holder'"
  grep -qx 'License: Expat' "$copyright" || fail "$copyright does not give the Expat (MIT) licence"
  # The licence paragraph, indented by one space with " ." for an empty line, against LICENSE
  # from its first paragraph of terms on.
  diff <(sed -n '/^License: Expat$/,/^[^ ]/{/^ /p}' "$copyright" | sed 's/^ //; s/^\.$//') \
    <(sed -n '/^Permission/,$p' "$source/LICENSE") >&2 \
    || fail "the licence text in $copyright differs from LICENSE (< copyright, > LICENSE)"
  echo "ok: copyright: the MIT licence of LICENSE, $holder"

  # A native package's changelog, naming the release that CMake names.
  local changelog=${work:?}/changelog
  gzip -dc "$doc/changelog.gz" >"$changelog" || fail "$doc/changelog.gz is not gzip data"
  local parsed version date
  parsed=$(dpkg-parsechangelog -l "$changelog" 2>&1) || fail "dpkg-parsechangelog rejects the changelog: $parsed"
  version=$(sed -n 's/^Version: //p' <<<"$parsed")
  date=$(sed -n 's/^Date: //p' <<<"$parsed")
  [ "$version" = "$release_version" ] || fail "the changelog names version '$version', not $release_version"
  # date -R spells the release date as the changelog must, with the weekday that date falls on.
  [ "$date" = "$(date -u -R -d "$release_date")" ] \
    || fail "the changelog is dated '$date', not '$(date -u -R -d "$release_date")'"
  echo "ok: changelog: $version of $date"

  # The manual page renders without a warning and tells what a user looks for in it.
  local page=$prefix/share/man/man1/tremalux.1.gz text warnings
  # Plain text with runs of blanks squeezed, so that justified lines read as written.
  text=$(MANWIDTH=80 man -l "$page" | col -bx | tr -s ' ') || fail "man -l cannot render $page"
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings reports on $page: $warnings"
  local want
  while IFS= read -r want; do
    grep -qE -- "$want" <<<"$text" || fail "the manual page lacks /$want/:"$'\n'"$text"
  done <<EOF
^NAME\$
^ +tremalux - .*lottery
^OPTIONS\$
^ +-h, --help\$
^ +-V, --version\$
^ENVIRONMENT\$
^ +DISPLAY\$
^ +QT_SCALE_FACTOR\$
^EXIT STATUS\$
^ 0 The window was closed
^ 1 The program could not start
^ 2 An unknown option
^FILES\$
^ +None
${homepage//./\\.}
^tremalux $release_version +$release_date +TREMALUX\\(1\\)\$
EOF
  echo "ok: manual page renders, with options, environment, exit status, files and home page"

  # The software centres' listing: valid as AppStream, and naming this release and the
  # publisher's home page.
  local metainfo=$prefix/share/metainfo/example.tremalux.tremalux.metainfo.xml out
  out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) \
    || fail "appstreamcli validate rejects $metainfo: $out"
  grep -qF "<release version=\"$release_version\" date=\"$release_date\">" "$metainfo" \
    || fail "$metainfo does not name the release $release_version of $release_date"
  grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" \
    || fail "$metainfo does not give the home page $homepage"
  echo "ok: AppStream metainfo validates, release $release_version of $release_date"
}

# AppStream's check of a whole tree: the listing together with the desktop entry it launches.
# Only for a tree of our own: on /usr it would judge every other package's listing too.
check_listing_tree() {
  local prefix=$1 out
  out=$(appstreamcli validate-tree --pedantic --no-net "$prefix" 2>&1) \
    || fail "appstreamcli validate-tree rejects $prefix: $out"
  echo "ok: AppStream finds the listing's desktop entry in the tree"
}

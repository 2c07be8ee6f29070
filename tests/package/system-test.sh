#!/usr/bin/env bash
# Installs the Debian package on this machine as a user would, with apt, checks that the system
# now has the program, its copyright, changelog and manual page and lists it as a software
# centre would, then removes it again and checks that nothing of it is left.
#
#   system-test.sh CPACK CPACK-CONFIG SOURCE-DIR
#
# Runs only when asked for (-DTREMALUX_SYSTEM_TESTS=ON, scripts/test --system). Needs root: exits
# 77 (skipped) without. Fails before it changes anything when tremalux is on the machine already
# (a user's installed package, or one a killed run left): the test never replaces nor removes a
# package that it did not install itself.
set -euo pipefail

# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
expect_arguments 3 "CPACK CPACK-CONFIG SOURCE-DIR" "$@"
cpack=$1 config=$2 source=$3
skip=77

if [ "$(id -u)" -ne 0 ]; then
  echo "skip: installing a package needs root"
  exit $skip
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tremalux-system.XXXXXX")
installed_here=false
cleanup() {
  if $installed_here; then
    apt-get purge -y -qq -o DPkg::Lock::Timeout=300 tremalux >"$work/cleanup.log" 2>&1 \
      || cat "$work/cleanup.log" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# dpkg's word on the package: "install ok installed" once installed, "deinstall ok config-files"
# when removed but not purged, "... not-installed" or nothing at all when it has gone.
package_status() {
  dpkg-query -W -f='${Status}' tremalux 2>/dev/null || true
}
is_installed() {
  [ "$(package_status)" = "install ok installed" ]
}
is_present() {
  local status
  status=$(package_status)
  [ -n "$status" ] && [[ $status != *not-installed ]]
}

# One test at a time on the machine, whichever build tree it runs from: two would install and
# remove the one package under each other.
exec 9>/tmp/tremalux-system-test.lock
flock 9
if is_present; then
  fail "refusing to run: tremalux $(dpkg-query -W -f='${Version}' tremalux 2>/dev/null) is on this" \
    "machine ($(package_status)) and this test did not install it; remove it (apt purge tremalux)" \
    "or run the suite without --system"
fi

build_deb "$cpack" "$config"
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; /\/$/d')

# --- install ------------------------------------------------------------------------------------
# apt, not dpkg: it waits for the package database while another install holds it, and takes the
# dependencies from the system (all of them are there where the build is).
installed_here=true
apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 "$deb" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log" >&2; fail "apt-get install $deb failed"; }
is_installed || fail "dpkg does not list tremalux as installed after apt-get install"
[ "$(dpkg-query -W -f='${Version}' tremalux)" = "$release_version" ] \
  || fail "the installed version is $(dpkg-query -W -f='${Version}' tremalux), not $release_version"
echo "ok: installed $(basename "$deb")"

# What the package owns is what is on the disk.
owned=$(dpkg-query -L tremalux)
for f in $files; do
  grep -qxF "$f" <<<"$owned" || fail "dpkg does not list $f as tremalux's"
  [ -f "$f" ] || fail "$f is missing after the install"
done
check_documents /usr "$source"
# The manual page is found by name, as `man tremalux` looks for it.
[ "$(man -w tremalux)" = /usr/share/man/man1/tremalux.1.gz ] \
  || fail "man -w tremalux finds '$(man -w tremalux 2>&1)', not /usr/share/man/man1/tremalux.1.gz"
man -P cat tremalux 2>/dev/null | grep -q 'lottery' || fail "man tremalux does not show the manual page"
# A software centre's search finds the program by its name.
listing=$(appstreamcli search tremalux --no-cache 2>&1) || fail "appstreamcli search finds nothing: $listing"
grep -q '^Identifier: example\.tremalux\.tremalux \[desktop-application\]$' <<<"$listing" \
  || fail "appstreamcli search tremalux does not list example.tremalux.tremalux: $listing"
echo "ok: man tremalux and appstreamcli search tremalux find it"

# --- remove -------------------------------------------------------------------------------------
apt-get purge -y -qq -o DPkg::Lock::Timeout=300 tremalux >"$work/purge.log" 2>&1 \
  || { cat "$work/purge.log" >&2; fail "apt-get purge tremalux failed"; }
installed_here=false
if is_present; then fail "dpkg still has tremalux after the purge: $(package_status)"; fi
for f in $files; do
  [ ! -e "$f" ] || fail "$f is left after the purge"
done
[ ! -e /usr/share/doc/tremalux ] || fail "/usr/share/doc/tremalux is left after the purge"
if appstreamcli get example.tremalux.tremalux --no-cache >/dev/null 2>&1; then
  fail "appstreamcli still lists example.tremalux.tremalux after the purge"
fi
echo "ok: purged, nothing of it left"

echo "PASS: $(basename "$deb") installs and removes cleanly"

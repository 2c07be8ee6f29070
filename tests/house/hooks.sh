#!/usr/bin/env bash
# The tracked git hooks at work in a scratch repository: pre-commit refuses a staged C++ file
# that clang-format would change, names it, and lets a formatted one through, judging what is
# staged rather than the work tree; commit-msg warns about a subject over 72 characters and lets
# the commit go ahead.
#   hooks.sh <project root>
set -uo pipefail
root=${1:?usage: hooks.sh <project root>}
# The hooks serve a clone and judge with clang-format; a copied tree on a machine without git, or
# a package's build, which has no clang-format, gives them nothing to do.
command -v git >/dev/null || { echo "git is missing: skipped"; exit 77; }
command -v clang-format >/dev/null || { echo "clang-format is missing: skipped"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tremalux-hooks.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The scratch repository's own settings only: nothing of the user's git configuration is read.
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1
cd "$work" || exit 2
git init -q repo && cd repo || exit 2
cp "$root/.clang-format" .
git config user.name test && git config user.email test@example.invalid
git config core.hooksPath "$root/scripts/hooks"

printf 'int  main( ) { return 0 ; }\n' >bad.cpp
git add bad.cpp .clang-format
if git commit -q -m "Unformatted" 2>err; then
  fail "an unformatted staged file was committed"
fi
grep -q 'bad.cpp' err || fail "the refusal does not name the file: $(cat err)"

clang-format -i bad.cpp
git add bad.cpp
git commit -q -m "Formatted" 2>err || fail "a formatted file was refused: $(cat err)"

# Staged formatted, work tree unformatted: the staged text is what counts.
printf 'int f() { return 1; }\n' >staged.cpp
clang-format -i staged.cpp
git add staged.cpp
printf 'int  f( ) {return 1;}\n' >staged.cpp
git commit -q -m "Staged text formatted" 2>err || fail "the work tree was judged, not the stage: $(cat err)"

long=$(printf 'x%.0s' $(seq 73))
git commit -q --allow-empty -m "$long" 2>err || fail "a long subject stopped the commit"
grep -q '73 characters' err || fail "no warning for a subject of 73 characters: $(cat err)"
[ "$(git log -1 --format=%s)" = "$long" ] || fail "the commit with the long subject is missing"
short=$(printf 'y%.0s' $(seq 72))
git commit -q --allow-empty -m "$short" 2>err || fail "a subject of 72 characters stopped the commit"
[ -s err ] && fail "a subject of 72 characters was warned about: $(cat err)"

[ "$failures" -eq 0 ] && echo "hooks: all checks passed"
exit $((failures > 0))

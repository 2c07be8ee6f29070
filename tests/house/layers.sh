#!/usr/bin/env bash
# Holds the one-way rule of the house at every include: a layer may name only itself and the
# layers below it (ui -> decorations -> platform -> session -> Qt, and ui -> core), core names no
# Qt and no window system, and every quoted include names its folder from the project root.
#   layers.sh <project root>
set -uo pipefail
root=${1:?usage: layers.sh <project root>}
cd "$root" || exit 2

declare -A allowed=(
  [core]="core"
  [session]="session"
  [platform]="platform session"
  [decorations]="decorations platform session"
  [ui]="ui decorations platform session core resources"
)
faults=0
fault() { echo "$1"; faults=$((faults + 1)); }

for layer in "${!allowed[@]}"; do
  while IFS= read -r line; do
    file=${line%%:*}
    rest=${line#*:}
    lineno=${rest%%:*}
    target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"${rest#*:}")
    [ -n "$target" ] || continue
    case $target in
      *.moc) continue ;;
      */*) ;;
      *) fault "$file:$lineno: \"$target\" does not name its folder"; continue ;;
    esac
    folder=${target%%/*}
    case " ${allowed[$layer]} " in
      *" $folder "*) ;;
      *) fault "$file:$lineno: $layer/ may not include \"$target\" (allowed: ${allowed[$layer]})" ;;
    esac
  done < <(grep -rn --include='*.h' --include='*.cpp' --include='*.h.in' '#[[:space:]]*include[[:space:]]*"' "$layer")
done

# The ticket core stays plain C++: no Qt, no X11, no window system headers.
while IFS= read -r line; do
  fault "$line: core/ includes a window-system header"
done < <(grep -rnE --include='*.h' --include='*.cpp' '#[[:space:]]*include[[:space:]]*<(Q|qt|xcb/|X11/|windows\.h)' core)

# Tests and benchmarks may reach every layer, but through the same folder-named includes.
while IFS= read -r line; do
  fault "$line: an include that does not name its folder"
done < <(grep -rnE --include='*.h' --include='*.cpp' '#[[:space:]]*include[[:space:]]*"[^"/]+"' tests bench tools | grep -v '\.moc"')

if [ "$faults" -gt 0 ]; then
  echo "layers: $faults include(s) break the house's rules"
  exit 1
fi
echo "layers: every include names its folder and runs one way"

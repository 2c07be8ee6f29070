#!/usr/bin/env bash
# Holds the one-way rule of the house at every include: a layer may name only itself and the
# layers below it (ui -> decorations -> platform -> its backend -> Qt or Win32, and ui -> core),
# the two backends (platform/qt, platform/win32) stay out of each other and out of decorations/
# and ui/, core and decorations/ name no Qt and no window system (the decorations paint through
# platform/'s drawing surface on either backend), and every quoted include names its folder from
# the project root.
#   layers.sh <project root>
# One grep reads every include of the tree and one awk judges them all.
set -uo pipefail
root=${1:?usage: layers.sh <project root>}
cd "$root" || exit 2

grep -rnE --include='*.h' --include='*.cpp' --include='*.h.in' '#[[:space:]]*include' \
  core session platform decorations ui tests bench tools |
  awk '
    BEGIN {
      allowed["core"] = "core"
      allowed["session"] = "session"
      allowed["platform"] = "platform platform/qt platform/win32 session"
      allowed["platform/qt"] = "platform/qt platform session"
      allowed["platform/win32"] = "platform/win32 platform"
      allowed["decorations"] = "decorations platform session"
      allowed["ui"] = "ui decorations platform session core resources"
      faults = 0
    }
    function fault(text) { print text; faults++ }
    # The first folder of a path, or platform/qt and platform/win32 for a file of a backend.
    function backendOr(path,   first) {
      if (path ~ /^platform\/(qt|win32)\//) { first = path; sub(/^platform\//, "", first); sub(/\/.*/, "", first); return "platform/" first }
      first = path; sub(/\/.*/, "", first); return first
    }
    {
      line = $0
      at = index(line, ":"); file = substr(line, 1, at - 1); rest = substr(line, at + 1)
      at = index(rest, ":"); lineno = substr(rest, 1, at - 1); text = substr(rest, at + 1)
      layer = backendOr(file)
      template = file ~ /\.h\.in$/
    }
    layer in allowed {
      # A layer names only itself and the layers below it, each include by its folder.
      if (match(text, /^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"/)) {
        target = substr(text, RSTART, RLENGTH)
        sub(/^[^"]*"/, "", target); sub(/"$/, "", target)
        if (target != "" && target !~ /\.moc$/) {
          if (target !~ /\//) {
            fault(file ":" lineno ": \"" target "\" does not name its folder")
          } else {
            folder = backendOr(target)
            if (index(" " allowed[layer] " ", " " folder " ") == 0)
              fault(file ":" lineno ": " layer "/ may not include \"" target "\" (allowed: " allowed[layer] ")")
          }
        }
      }
      # The ticket core stays plain C++, and the decorations are written once for both backends:
      # no Qt, no X11, no window system headers.
      if ((layer == "core" || layer == "decorations") && !template &&
          text ~ /#[[:space:]]*include[[:space:]]*<(Q|qt|xcb\/|X11\/|windows\.h|Windows\.h)/)
        fault(line ": " layer "/ includes a window-system header")
      next
    }
    # Tests and benchmarks may reach every layer, but through the same folder-named includes.
    !template && text ~ /#[[:space:]]*include[[:space:]]*"[^"\/]+"/ && line !~ /\.moc"/ {
      fault(line ": an include that does not name its folder")
    }
    END {
      if (faults > 0) {
        print "layers: " faults " include(s) break the house'"'"'s rules"
        exit 1
      }
      print "layers: every include names its folder and runs one way"
    }'

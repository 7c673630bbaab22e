#!/bin/sh
# The toolkit's drawing and its records never reach into the layers above
# them: render, style and core include nothing from toolkit/input or
# toolkit/access, and core and style nothing from toolkit/render. Fails,
# naming the lines, when one does.
set -u
toolkit="$1"
status=0
check() {
  folder="$1"
  pattern="$2"
  allowed="$3"
  found=$(grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"toolkit/($pattern)/" \
            "$toolkit/$folder"/*.cpp "$toolkit/$folder"/*.h 2>/dev/null |
          grep -vE "${allowed:-^$}")
  if [ -n "$found" ]; then
    echo "toolkit/$folder includes a folder it must not:"
    echo "$found"
    status=1
  fi
}
# Core reaches input and access only through the hooks start-up sets.
check core "render|input|access" ""
check style "render|input|access" ""
check render "input|access" ""
exit $status

#!/bin/sh
# The toolkit's drawing and its records never reach into input: render,
# style and core include nothing from toolkit/input, and core and style
# nothing from toolkit/render. Fails, naming the lines, when one does.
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
# Core still calls up into input when gadgets are freed, to start the clock
# and for the platform's window callbacks; those three files are known and
# no other core file may join them.
check core "render|input" "/core/(registry|startup|window_constructor)\.cpp:[0-9]+:#include \"toolkit/input/(events|drags)\.h\""
check style "render|input" ""
check render "input" ""
exit $status

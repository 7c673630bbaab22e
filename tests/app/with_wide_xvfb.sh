#!/usr/bin/env bash
# Runs a command under a private X server of 1920x1080 pixels at 24 bits:
# wide enough for the main window at its own position (1088, 166).
# The server picks a free display itself (-displayfd), so runs in parallel
# never race for one.
set -euo pipefail
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  sleep 0.1
done
[ -s "$dir/display" ] || { cat "$dir/log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$dir/display")"
"$@"

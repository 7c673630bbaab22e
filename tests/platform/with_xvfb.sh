#!/usr/bin/env bash
# Runs a command under a private X server, 1280x1024 pixels at 24 bits
# unless QUILLBOX_XVFB_SCREEN names another WIDTHxHEIGHTxDEPTH.
# The server picks a free display itself (-displayfd), so runs in parallel
# never race for one as xvfb-run -a can.
set -euo pipefail
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${QUILLBOX_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  sleep 0.1
done
[ -s "$dir/display" ] || { cat "$dir/log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$dir/display")"
"$@"

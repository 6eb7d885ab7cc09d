#!/bin/sh
# Runs a program on a virtual X display of its own and stops the display
# after it. Xvfb picks a free display number itself (-displayfd), so parallel
# runs never race for one. Exits 77, which CTest reads as skipped, with a
# message, only where no X server can start here.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIPPED: Xvfb is not installed (Debian's xvfb; scripts/setup.sh installs it)"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-run-XXXXXX") || exit 1
Xvfb -displayfd 3 -screen 0 800x1400x24 -nolisten tcp 3>"$work/display" 2>"$work/log" &
server=$!
stop() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap 'stop; exit 143' TERM INT HUP
# The display number is written once the server takes connections.
tries=0
while [ ! -s "$work/display" ] && kill -0 "$server" 2>/dev/null && [ $tries -lt 200 ]; do
  sleep 0.05
  tries=$((tries + 1))
done
if [ ! -s "$work/display" ]; then
  echo "SKIPPED: no X server can start on this machine:"
  tail -n 5 "$work/log"
  stop
  exit 77
fi
DISPLAY=":$(head -n 1 "$work/display")" "$@"
status=$?
stop
exit $status

#!/bin/sh
# Runs a program on a virtual X display of its own (xvfb-run picks a free
# display number). Exits 77, which CTest reads as skipped, with a message,
# only where no X server can start here.
set -u
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run/Xvfb is not installed (Debian's xvfb; scripts/setup.sh installs it)"
  exit 77
fi
screen="-screen 0 800x1400x24 -nolisten tcp"
if ! xvfb-run -a -s "$screen" true >/dev/null 2>&1; then
  echo "SKIPPED: no X server can start on this machine (xvfb-run -a true failed)"
  exit 77
fi
exec xvfb-run -a -s "$screen" "$@"

#!/bin/sh
# Runs a command inside one virtual X display with Wine started in it first:
# Wine's background services then have a display for every window, and they
# do not hold the command's output pipes open. A Wine left running from
# outside a display is stopped first: its desktop could not show windows.
set -eu
. "$(dirname "$0")/wine-env.sh"
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
exec xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  wineboot -i </dev/null >/dev/null 2>&1 || true
  "$@"; rc=$?
  wineserver -k >/dev/null 2>&1 || true
  exit $rc' wine-session "$@"

#!/bin/sh
# Runs a command under openbox on the current X display, so that the window
# is managed as on a desktop; exit 77 (skipped) without openbox.
command -v openbox >/dev/null || { echo "no openbox: skipped"; exit 77; }
openbox --sm-disable --config-file "$(dirname "$0")/openbox-rc.xml" >/dev/null 2>&1 &
wm=$!
BV_WINDOW_MANAGER=openbox "$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc

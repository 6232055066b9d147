#!/usr/bin/env bash
# Cores the game's window uses on an idle screen, measured under Xvfb (no GPU):
#   tools/window_cpu.sh [BINARY] [SCENE] [SECONDS]
# Defaults: build/app/brightvilla, Main_Screen, 20. Starts Xvfb on :87 when no
# server is there, waits 5 s for the screen to settle, then reads the process's
# user + system time over SECONDS, and the frames a second the window showed
# over that time with the median time a frame took to draw (the game's
# BV_FRAME_STATS lines).
set -euo pipefail
BIN=${1:-build/app/brightvilla}
SCENE=${2:-Main_Screen}
SECS=${3:-20}
DISPLAY_NO=:87
if ! DISPLAY=$DISPLAY_NO xdpyinfo >/dev/null 2>&1 && ! pgrep -f "Xvfb $DISPLAY_NO" >/dev/null; then
  Xvfb $DISPLAY_NO -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  sleep 1
fi
DATA=$(mktemp -d)
LOG="$DATA.log"
DISPLAY=$DISPLAY_NO SDL_AUDIODRIVER=dummy BV_FRAME_STATS=1 "$BIN" --data "$DATA" --scene "$SCENE" >/dev/null 2>"$LOG" &
PID=$!
sleep 5
ticks() { awk '{print $14 + $15}' "/proc/$PID/stat"; }
A=$(ticks)
LA=$(wc -l <"$LOG")
sleep "$SECS"
B=$(ticks)
LB=$(wc -l <"$LOG")
kill -TERM "$PID"  # a job started from a script ignores SIGINT
wait "$PID" 2>/dev/null || true
# The per-second lines' mean frame rate, and the median of their drawing medians.
SECONDS_LOGGED=$(sed -n "$((LA + 1)),${LB}p" "$LOG" | grep "this second:" || true)
FPS=$(echo "$SECONDS_LOGGED" | awk '{ for (i = 1; i < NF; ++i) if ($(i + 1) == "frames/s,") { s += $i; n++ } }
  END { if (n) printf "%.1f", s / n; else printf "-" }')
DRAW=$(echo "$SECONDS_LOGGED" | awk '{ for (i = 1; i < NF; ++i) if ($i == "drawing" && $(i + 1) != "-") print $(i + 1) }' |
  sort -n | awk '{ d[NR] = $1 } END { if (NR) print d[int((NR + 1) / 2)]; else print "-" }')
rm -rf "$DATA" "$LOG"
awk -v a="$A" -v b="$B" -v t="$(getconf CLK_TCK)" -v s="$SECS" -v f="$FPS" -v d="$DRAW" \
  'BEGIN { printf "%.2f cores, %s frames/s, drawing %s ms\n", (b - a) / t / s, f, d }'

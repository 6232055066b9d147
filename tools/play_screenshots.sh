#!/usr/bin/env bash
# Screenshots of the play look for docs/pictures/, taken by the game itself
# (headless, the script command `shot`):
#   tools/play_screenshots.sh [BINARY] [OUT_DIR]
# Defaults: build/app/brightvilla (its default pack is the play look) and
# docs/pictures. Each picture is one scene started with --scene, left to settle,
# then shot; level 1 is shown played (its recorded play-through, from the
# splash on, then a shot).
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
BIN=${1:-build/app/brightvilla}
OUT=${2:-docs/pictures}
mkdir -p "$OUT"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# name | scene (empty: the start) | script lines before the shot, or @FILE
shots=(
  "main_screen||wait 4.5"
  "level_picker|LevelScreen|wait 1.5"
  "level1_pool||@tests/levels/level1/data/playthrough.txt"
  "level3_room|Phase3|wait 3"
  "level4_children|Phase4|wait 4"
  "level6_front_desk|Phase_6|wait 4"
  "level7_bedroom|Phase7|wait 3"
)
for s in "${shots[@]}"; do
  IFS='|' read -r name scene lines <<<"$s"
  if [[ "$lines" == @* ]]; then cat "${lines#@}" >"$WORK/$name.txt"; else printf '%s\n' "$lines" >"$WORK/$name.txt"; fi
  printf 'shot %s\nwait 0.1\n' "$PWD/$OUT/$name.png" >>"$WORK/$name.txt"
  args=(--headless --strict --seed 3 --data "$WORK/data-$name" --script "$WORK/$name.txt")
  [[ -n "$scene" ]] && args+=(--scene "$scene")
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen "$BIN" "${args[@]}" >"$WORK/$name.log" 2>&1 ||
    { echo "$name failed:"; tail -n 5 "$WORK/$name.log"; exit 1; }
  echo "$OUT/$name.png"
done

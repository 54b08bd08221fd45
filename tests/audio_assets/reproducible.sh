#!/usr/bin/env bash
# Synthesizes every sound again into a fresh folder and compares it byte for
# byte with the built one. Usage: reproducible.sh SOURCE_DIR BUILT_SOUND_DIR WORK_DIR
set -euo pipefail
src=$1 built=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
bash "$src/tools/audio/make_effects.sh" "$work/sound" "$work/effects" &
pids=($!)
for music in bg_title bg_game; do
  bash "$src/tools/audio/make_music.sh" "$src/assets/sound/$music.score" "$work/sound/$music.ogg" "$work/$music" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
status=0
for name in button clear star empty line connect hint bg_title bg_game; do
  cmp "$built/$name.ogg" "$work/sound/$name.ogg" || status=1
done
rm -rf "$work"
exit $status

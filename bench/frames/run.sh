#!/usr/bin/env bash
# The frame benchmark: the runs that walk the game through every screen
# (tools/screens/compose.sh), without their screenshots, profiled with the
# rasterizer on 4 threads, each run REPEATS times from a fresh data directory;
# every frame is given to the screen it shows.
#   bench/frames/run.sh BUILD_DIR WORK_DIR [REPEATS] > frames.tsv
# Output: the lines of attribute.awk with the repetition first; table.awk
# turns them into the report's rows.
set -euo pipefail
BUILD=$1
WORK=$2
REPEATS=${3:-3}
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$WORK"
"$HERE/../../tools/screens/compose.sh" "$BUILD" "$WORK/scripts"
for rep in $(seq 1 "$REPEATS"); do
    while read -r name stage; do
        dir=$WORK/$rep/$name
        mkdir -p "$dir"
        grep -v ' shot ' "$WORK/scripts/$name.txt" > "$dir/script.txt"
        stage_option=()
        [ "$stage" = - ] || stage_option=(--stage "$stage")
        LP_NUM_THREADS=4 "$BUILD/loomtrail" --headless --simulate-ads "${stage_option[@]}" --data-dir "$dir/data/" \
            --script "$dir/script.txt" --trace "$dir/trace.json" --profile "$dir/profile.csv" > "$dir/log.txt"
        awk -v run="$name" -f "$HERE/attribute.awk" "$WORK/scripts/$name.screens" "$dir/trace.json" \
            "$dir/profile.csv" | sed "s/^/$rep\t/"
    done < "$WORK/scripts/runs.txt"
done

#!/usr/bin/env bash
# The same script, played by the native program and by the cross-built one
# under its emulator, leaves the same save file to the byte and the same
# trace: a board cleared from a fresh install (stars, clear codes and the
# achievement count in the save), a hint earned by a video, then the next
# board played on from the native program's save.
#   same_save.sh NATIVE_BUILD CROSS_BUILD WORK_DIR EMULATOR [ARGS...]
set -euo pipefail
NATIVE=$1
CROSS=$2
WORK=$3
shift 3
EMULATOR=("$@")
DATA=$NATIVE/assets/data
rm -rf "$WORK"
mkdir -p "$WORK"

fail() {
    echo "same_save: $*" >&2
    exit 1
}
released_by() { sed -n 's/.*released by frame \([0-9]*\).*/\1/p' "$1"; }

# Runs one step on both programs: step name, stage, script, frames; a step
# after the first starts from the native program's save of the step before.
last=""
step() {
    local name=$1 stage=$2 script=$3 frames=$4 side
    for side in native cross; do
        mkdir -p "$WORK/$name/$side"
        [ -z "$last" ] || cp "$WORK/$last/native/gamedata" "$WORK/$name/$side/gamedata"
    done
    local args=(--recording --assets "$NATIVE/assets" --stage "$stage" --script "$script" --frames "$frames")
    "$NATIVE/loomtrail" "${args[@]}" --data-dir "$WORK/$name/native/" --trace "$WORK/$name/native/trace.json" \
        >"$WORK/$name/native/out.txt" 2>&1 || fail "$name: the native program failed"
    "${EMULATOR[@]}" "$CROSS/loomtrail" "${args[@]}" --data-dir "$WORK/$name/cross/" --trace "$WORK/$name/cross/trace.json" \
        >"$WORK/$name/cross/out.txt" 2>&1 || fail "$name: the cross-built program failed"
    [ -s "$WORK/$name/native/gamedata" ] || fail "$name: no save file written"
    grep -q '"event":"save"' "$WORK/$name/native/trace.json" || fail "$name: nothing saved"
    cmp "$WORK/$name/native/gamedata" "$WORK/$name/cross/gamedata" || fail "$name: the save files differ"
    cmp "$WORK/$name/native/trace.json" "$WORK/$name/cross/trace.json" || fail "$name: the traces differ"
    last=$name
}

"$NATIVE/loomtrail_playscript" --puzzle "$DATA/easy/1_1.plz" --start 5 >"$WORK/play1.txt"
end=$(released_by "$WORK/play1.txt")
{
    cat "$WORK/play1.txt"
    echo "$((end + 150)) host endAD"
} >"$WORK/run1.txt"
step first easy:1:1 "$WORK/run1.txt" $((end + 200))

"$NATIVE/loomtrail_playscript" --puzzle "$DATA/easy/1_2.plz" --start 5 >"$WORK/run2.txt"
step second easy:1:2 "$WORK/run2.txt" $(($(released_by "$WORK/run2.txt") + 150))
echo "same_save: both steps leave the same save file and trace"

#!/usr/bin/env bash
# Whole-game runs of the play screen on the headless back end with the real
# content: boards played through the touch script, results checked in the
# trace and the save file.
#   e2e_play.sh BUILD_DIR
set -euo pipefail
BUILD=$1
GAME=$BUILD/loomtrail
SCRIPT_TOOL=$BUILD/loomtrail_playscript
DATA=$BUILD/assets/data
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "e2e_play: $*" >&2
    exit 1
}
byte() { od -A n -t u1 -j "$2" -N 1 "$1" | tr -d ' '; }
int32() { od -A n -t d4 -j "$2" -N 4 "$1" | tr -d ' '; }
put_byte() { printf "\\$(printf '%03o' "$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
# The frame of the last release, from the tool's header line.
released_by() { sed -n 's/.*released by frame \([0-9]*\).*/\1/p' "$1"; }

# Save-file offset of the easy clear array.
EASY=71

# 1. easy:1:1 from a fresh install, then the next sub-stage by button 27 (576, 603).
"$SCRIPT_TOOL" --puzzle "$DATA/easy/1_1.plz" --start 5 > "$WORK/play1.txt"
end=$(released_by "$WORK/play1.txt")
tap=$((end + 150))
{
    cat "$WORK/play1.txt"
    echo "$tap down 1 528 1046"
    echo "$((tap + 1)) up 1 528 1046"
} > "$WORK/run1.txt"
mkdir "$WORK/data1"
"$GAME" --headless --stage easy:1:1 --data-dir "$WORK/data1/" --script "$WORK/run1.txt" \
    --frames $((tap + 20)) --trace "$WORK/trace1.json"
save=$WORK/data1/gamedata
[ "$(stat -c %s "$save")" = 12306 ] || fail "save file is not 12306 bytes"
grep -q '"event":"save","bytes":12306' "$WORK/trace1.json" || fail "no save in the trace"
[ "$(byte "$save" $((EASY + 45 + 1)))" = 5 ] || fail "easy 1:1 is not booked with code 5"
[ "$(int32 "$save" 4)" = 3 ] || fail "achievement progress is not the star total 3"
grep -q '"event":"mess","kind":0,"a":27' "$WORK/trace1.json" || fail "button 27 did not click"
[ "$(grep -c '"event":"switch","state":4' "$WORK/trace1.json")" = 2 ] || fail "the next sub-stage did not open"

# 2. The last sub-stage of the first main stage with 12 x 12 boards, the others already cleared.
short() { od -A n -t d2 -j "$2" -N 2 "$1" | tr -d ' '; }
list=""
for l in 0:easy 1:normal 2:hard 3:mania; do
    for m in $(seq 1 71); do
        [ -f "$DATA/${l#*:}/${m}_1.plz" ] || break
        if [ "$(short "$DATA/${l#*:}/${m}_1.plz" 0)" = 12 ]; then list=$l main=$m; break 2; fi
    done
done
[ -n "$list" ] || fail "no main stage with 12 x 12 boards in the content"
name=${list#*:}
map=$DATA/$name/$main.wrd
subs=0
for i in $(seq 0 $(($(short "$map" 48) * $(short "$map" 50) - 1))); do
    [ "$(short "$map" $((52 + 2 * i)))" -gt 0 ] && subs=$((subs + 1))
done
[ "$subs" -ge 1 ] || fail "$name $main has no sub-stages"
offsets=(71 3356 6326 9296)
record=$((${offsets[${list%%:*}]} + 45 * main))
mkdir "$WORK/data2"
save=$WORK/data2/gamedata
head -c 12306 /dev/zero > "$save"
put_byte "$save" 0 10
put_byte "$save" "$record" 1
for s in $(seq 1 $((subs - 1))); do put_byte "$save" $((record + s)) 5; done
"$SCRIPT_TOOL" --puzzle "$DATA/$name/${main}_$subs.plz" --start 5 > "$WORK/play2.txt"
end=$(released_by "$WORK/play2.txt")
{
    cat "$WORK/play2.txt"
    echo "$((end + 80)) shot $WORK/reveal_a.png"
    echo "$((end + 200)) shot $WORK/reveal_b.png"
} > "$WORK/run2.txt"
"$GAME" --headless --stage "$name:$main:$subs" --data-dir "$WORK/data2/" --script "$WORK/run2.txt" \
    --frames $((end + 201)) --trace "$WORK/trace2.json"
[ "$(byte "$save" $((record + subs)))" = 5 ] || fail "$name $main:$subs is not booked with code 5"
[ "$(byte "$save" $((record + 45)))" = 1 ] || fail "main stage $((main + 1)) of $name did not open"
cmp -s "$WORK/reveal_a.png" "$WORK/reveal_b.png" && fail "the whole picture is not being revealed"
echo "e2e_play: both runs passed"

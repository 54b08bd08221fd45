#!/usr/bin/env bash
# The window benchmark: the game in a real window under Xvfb beside a peer,
# sgt-puzzles' net, in one interleaved run (the two take turns, so that the
# machine's load falls on both alike):
#   - first picture: program start to its first settled picture, both;
#   - at rest: the game's CPU (all threads) on the stage list and on a
#     finished board (its result screen), and the peer's on its board, each
#     on the two cores of the machines the game is for (REST_CPUS, by default
#     BENCH_CPUS or 0,1): the software rasterizer starts a thread for every
#     core it may run on and wakes them all for each frame drawn, which on a
#     many-core host costs more than the frame; REST_CPUS=all leaves them free.
#   bench/window/run.sh BUILD_DIR WORK_DIR [REPEATS] > window.tsv
# BEFORE=PROGRAM adds an older build of the game to the same turns (its
# lines are named before-start, before-list, before-board).
# Output lines (tab-separated): REP PROGRAM FIGURE VALUE. The last read of
# each at-rest run is kept as WORK_DIR/REP-NAME.png to look at.
set -euo pipefail
BUILD=$1
WORK=$2
REPEATS=${3:-5}
PEER=${PEER:-/usr/games/sgt-net}
READER=$BUILD/bench/window/first_picture
# The cores of the at-rest runs (BENCH_CPUS picks which: on a shared machine, two idle ones).
REST_CPUS=${REST_CPUS:-${BENCH_CPUS:-0,1}}
rm -rf "$WORK"
mkdir -p "$WORK"
[ -x "$READER" ] || { echo "window bench: $READER not built (libx11-dev missing)" >&2; exit 1; }
[ -x "$PEER" ] || { echo "window bench: no peer at $PEER (sgt-puzzles)" >&2; exit 1; }

# Our own X server; it says which display it took.
exec 3> "$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$WORK/display")

# The stage list: the host reports a loaded full-screen ad and the logo hands over.
echo "60 host SetLoadBanner 1" > "$WORK/list.txt"
# A finished board: the first board of easy played by its designed solution.
"$BUILD/loomtrail_playscript" --puzzle "$BUILD/assets/data/easy/1_1.plz" --start 5 --id 0 > "$WORK/board.txt"

run=()  # what the reader runs under
game() {  # NAME REP READER_OPTIONS... -- GAME_OPTIONS...
    local name=$1 rep=$2 program=$BUILD/loomtrail
    shift 2
    case $name in before-*) program=$BEFORE ;; esac
    local reader=()
    while [ "$1" != -- ]; do reader+=("$1"); shift; done
    shift
    rm -rf "$WORK/data"
    "${run[@]}" "$READER" "${reader[@]}" -- "$program" --data-dir "$WORK/data/" "$@" | sed "s/^/$rep\t$name\t/; s/ /\t/"
}
peer() {
    "${run[@]}" "$READER" "$@" -- "$PEER" | sed "s/^/$rep\tpeer\t/; s/ /\t/"
}
# An at-rest run (game or peer and its arguments): the reader, and so the
# program it starts, on REST_CPUS.
rest() {
    if [ "$REST_CPUS" != all ]; then run=(taskset -c "$REST_CPUS"); fi
    "$@"
}

games=("")
[ -z "${BEFORE:-}" ] || games+=(before-)
for rep in $(seq 1 "$REPEATS"); do
    # Alternate who starts first.
    if [ $((rep % 2)) = 1 ]; then peer; fi
    # With simulated ads the logo waits seconds for one, so the first settled
    # picture is the logo's first frame (without, the title follows at ~1 s).
    for g in "${games[@]}"; do game "${g}start" "$rep" -- --simulate-ads; done
    if [ $((rep % 2)) = 0 ]; then peer; fi
    rest peer --settle 6000 --rest 1000 --shot "$WORK/$rep-peer.png" | grep rest_cores
    for g in "${games[@]}"; do
        # Rest from 4 s after the first picture (the title is up from frame 61) to 9 s.
        rest game "${g}list" "$rep" --settle 9000 --rest 4000 --shot "$WORK/$rep-${g}list.png" -- \
            --script "$WORK/list.txt" | grep rest_cores
        # The board is cleared within 4 s; rest from 7 s to 12 s.
        rest game "${g}board" "$rep" --settle 12000 --rest 7000 --shot "$WORK/$rep-${g}board.png" -- \
            --stage easy:1:1 --script "$WORK/board.txt" | grep rest_cores
    done
done

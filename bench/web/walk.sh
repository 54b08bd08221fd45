#!/usr/bin/env bash
# The walk both benchmark runs follow, as a harness script: the logo until it
# hands over, the list, easy main stage 1's tile, Play, its first board played
# by its designed solution, the result screen.
#   walk.sh BUILD_DIR > walk.txt
set -euo pipefail
BUILD=$1
TILE1="110 300"; PLAY="528 1046"
t=70  # the logo hands over once the host reports no ad (frame 30)
echo "$t down 1 $TILE1"; echo "$((t + 1)) up 1 $TILE1"
t=$((t + 15)); echo "$t down 1 $PLAY"; echo "$((t + 1)) up 1 $PLAY"
"$BUILD/loomtrail_playscript" --puzzle "$BUILD/assets/data/easy/1_1.plz" --start $((t + 10)) --id 1 | grep -v '^#'
last=$("$BUILD/loomtrail_playscript" --puzzle "$BUILD/assets/data/easy/1_1.plz" --start $((t + 10)) --id 1 |
    awk '$1 ~ /^[0-9]+$/ { m = $1 } END { print m }')
echo "$((last + 150)) quit"

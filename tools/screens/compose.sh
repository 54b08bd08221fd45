#!/usr/bin/env bash
# Writes the harness scripts that walk the game through every screen and
# overlay with touches, back keys and host entry points, for scripts/screens
# (screenshots) and scripts/bench (frame times):
#   compose.sh BUILD_DIR OUT_DIR
# In OUT_DIR: runs.txt ("NAME STAGE" a line, STAGE "-" for a start from the
# logo), and per run NAME.txt (the script, with "shot NN-name.png" events) and
# NAME.screens ("FRAME SCREEN": the screen shown from that frame on).
# Boards are played by their designed solutions (loomtrail_playscript), so
# every frame follows from the content; nothing is waited for by guesswork
# except the host's simulated services, which count frames too.
set -euo pipefail
BUILD=$1
OUT=$2
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
DATA=$BUILD/assets/data
PLAYSCRIPT=$BUILD/loomtrail_playscript
mkdir -p "$OUT"
: > "$OUT/runs.txt"

# Touch points: the centres of the buttons' frames and of the areas that take taps.
HELP="110 143"; HINTS="530 143"; TILE1="110 300"
TAB_EASY="80 1090"; TAB_NORMAL="240 1090"; TAB_HARD="400 1090"; TAB_MANIA="560 1090"
PANEL_LEFT="112 1046"; PANEL_MIDDLE="320 1046"; PANEL_RIGHT="528 1046"
CARD_TOP="320 601"; SHOP_VIDEO="320 738"; CARD_CLOSE="320 884"
PAUSE="403 1026"; HINT="570 1026"
# Frames the simulated services and the bridge's waits take, read from their
# sources so that the scripts follow them.
constant() {
    local value
    value=$(sed -n "s/.*constexpr int $2 = \([0-9]*\);.*/\1/p" "$HERE/../../$1")
    [ -n "$value" ] || { echo "compose: $2 not found in $1" >&2; exit 1; }
    echo "$value"
}
VIDEO_FRAMES=$(constant src/main/DesktopHost.h kVideoFrames)
AD_WAIT=$(($(constant src/main/DesktopHost.h kAdShowFrames) + 20))  # a full-screen ad may follow a counted screen change
SIGNIN_POLLS=$(constant src/main/DesktopHost.h kSignInPolls)
POLL_FRAMES=$(constant src/frame/Process.h FIXFRAME)

script=""; screens=""
begin_run() {
    script=$OUT/$1.txt; screens=$OUT/$1.screens
    : > "$script"; : > "$screens"
    echo "$1 $2" >> "$OUT/runs.txt"
}
at() { echo "$*" >> "$script"; }
tap() { at "$1" down 1 $2; at $(($1 + 1)) up 1 $2; }
screen() { echo "$1 $2" >> "$screens"; }
shot() { at "$1" shot "$2.png"; }
# The frame of the last event written so far.
last_frame() { awk '$1 ~ /^[0-9]+$/ && $1 > m { m = $1 } END { print m + 0 }' "$script"; }

# A board's designed solution from frame $2, with a screenshot in the middle
# when $3 names one ($4 lines finished, $5 moves into the next; $6 = 1 stops there).
play_board() {
    local puzzle=$1 start=$2 name=${3:-} lines=${4:-0} moves=${5:-0} cut=${6:-0}
    "$PLAYSCRIPT" --puzzle "$puzzle" --start "$start" --id 0 > "$OUT/board.tmp"
    if [ -n "$name" ]; then
        awk -v lines="$lines" -v moves="$moves" -v shot="$name.png" -v cut="$cut" \
            -f "$HERE/midplay.awk" "$OUT/board.tmp" >> "$script"
        grep -q " shot $name.png" "$script" || { echo "compose: $puzzle has no line $((lines + 1))" >&2; exit 1; }
    else
        grep -v '^#' "$OUT/board.tmp" >> "$script"
    fi
    rm -f "$OUT/board.tmp"
}

# Picture width x height of a map file: the shorts after the block grid.
short() { od -A n -t d2 -j "$2" -N 2 "$1" | tr -d ' '; }
picture_pixels() {
    local grid=$(($(short "$1" 48) * $(short "$1" 50)))
    echo $(($(short "$1" $((52 + 2 * grid))) * $(short "$1" $((54 + 2 * grid)))))
}

# One sub-stage of the current main stage played to its result screen; the
# result's next button (27) then opens the next one. Prints nothing; moves t.
board_to_result() {
    local puzzle=$1 name=${2:-}
    play_board "$puzzle" "$t" "$name" 3 3
    local released
    released=$(last_frame)
    screen $((released + 1)) "clear animation"
    [ -n "$name" ] && shot $((released + 9)) 15-clear
    # The fade takes 26 frames and a 5 x 5 board's lines are swept off within
    # it; the result screen is drawn from the frame that books the clear.
    screen $((released + 26)) "result"
    t=$((released + 27))
}

# --- The whole game from a fresh install, by touches only ---------------------
begin_run whole -
screen 1 logo
shot 2 01-logo
# The host reports a loaded full-screen ad: the logo hands over to the title.
at 60 host SetLoadBanner 1
t=61
screen $t "title list easy"
t=$((t + 18)); tap $t "$HELP"; screen $((t + 2)) "information picture"; shot $((t + 15)) 11-information
t=$((t + 20)); tap $t "$CARD_CLOSE"; screen $((t + 2)) "title list easy"
t=$((t + 10)); tap $t "$HINTS"; screen $((t + 2)) "shop"; shot $((t + 15)) 10-shop
# The click reaches the shop two frames after the touch; the host starts the
# video on the next frame and rewards it when the video has run.
t=$((t + 20)); tap $t "$SHOP_VIDEO"
t=$((t + 3 + VIDEO_FRAMES)); screen "$t" "reward notice"; shot $((t + 10)) 12-reward
t=$((t + 20)); tap $t "320 500"; screen "$t" "shop"
t=$((t + 10)); tap $t "$CARD_CLOSE"; screen $((t + 2)) "title list easy"
t=$((t + 10)); at $t back; screen "$t" "exit dialog"; shot $((t + 10)) 09-exit-dialog
t=$((t + 15)); tap $t "$CARD_TOP"; screen $((t + 2)) "title list easy"
for tab in NORMAL:normal:03 HARD:hard:04 MANIA:mania:05 EASY:easy:; do
    IFS=: read -r key list number <<< "$tab"
    var=TAB_$key
    t=$((t + 10)); tap $t "${!var}"; screen "$t" "building overlay"
    [ "$list" = normal ] && shot $((t + 1)) 06-building
    screen $((t + 8)) "title list $list"
    [ -n "$number" ] && shot $((t + 20)) "$number-title-$list"
    t=$((t + 20))
done

# Easy main stage 1 from its detail view: the first half of its boards, back to
# the list, the detail view with that progress and the magnified picture, then
# the other boards.
subs=0
map=$DATA/easy/1.wrd
grid=$(($(short "$map" 48) * $(short "$map" 50)))
for i in $(seq 0 $((grid - 1))); do
    [ "$(short "$map" $((52 + 2 * i)))" -gt 0 ] && subs=$((subs + 1))
done
t=$((t + 10)); tap $t "$TILE1"; screen $((t + 1)) "detail view"
t=$((t + 15)); tap $t "$PANEL_RIGHT"; screen $((t + 3)) "play 5x5"
t=$((t + 6))
half=$(((subs + 1) / 2))
for k in $(seq 1 "$subs"); do
    name=""; [ "$k" = 1 ] && name=13-play-5x5
    board_to_result "$DATA/easy/1_$k.plz" "$name"
    [ "$k" = 1 ] && shot $((t + 123)) 16-result
    if [ "$k" = "$subs" ]; then break; fi
    if [ "$k" = "$half" ]; then
        # To the list, then the main stage's detail view with its progress.
        t=$((t + 125)); tap $t "$PANEL_LEFT"; screen $((t + 3)) "title list easy"
        t=$((t + AD_WAIT)); tap $t "$TILE1"; screen $((t + 1)) "detail view"
        # The selected block blinks: 15 frames on, 5 off.
        t=$((t + 20 - t % 20 + 25)); shot $t 07-detail
        t=$((t + 5)); tap $t "$PANEL_MIDDLE"; screen $((t + 2)) "magnified picture"; shot $((t + 15)) 08-magnified
        t=$((t + 20)); tap $t "$PANEL_MIDDLE"; screen $((t + 2)) "detail view"
        t=$((t + 10)); tap $t "$PANEL_RIGHT"; screen $((t + 3)) "play 5x5"
        t=$((t + AD_WAIT))
    else
        t=$((t + 125)); tap $t "$PANEL_RIGHT"; screen $((t + 3)) "play 5x5"
        t=$((t + AD_WAIT))
    fi
done
# The last board completed the picture: it is revealed pixel by pixel.
screen $((t - 1)) "completed picture"
t=$((t + $(picture_pixels "$map") + 40)); shot $t 17-completed-picture
t=$((t + 10)); tap $t "$PANEL_MIDDLE"; screen $((t + 2)) "result"
t=$((t + 20)); tap $t "$PANEL_LEFT"; screen $((t + 3)) "title list easy"
# The list again: the first picture done, the second one open.
shot $((t + AD_WAIT - 10)) 02-title-easy
# A cloud save asked for while signed out (F5 on the desktop): the sign-in
# spinner, then the busy indicator while the commands wait and run.
t=$((t + AD_WAIT)); at $t host DialogMess 2 1; screen "$t" "sign-in spinner"; shot $((t + 10)) 20-sign-in
# The bridge polls on the frames that are multiples of FIXFRAME; the host
# signs in on its last poll and reports the player on the next frame.
first_poll=$(((t + POLL_FRAMES - 1) / POLL_FRAMES * POLL_FRAMES))
signed_in=$((first_poll + (SIGNIN_POLLS - 1) * POLL_FRAMES + 1))
screen "$signed_in" "busy indicator"; shot $((signed_in + 60)) 21-busy
at $((signed_in + 300)) quit

# --- A 12 x 12 board: the first main stage made of them ----------------------
board12=""
for list in mania hard normal easy; do
    for m in $(seq 1 99); do
        [ -f "$DATA/$list/${m}_1.plz" ] || break
        if [ "$(short "$DATA/$list/${m}_1.plz" 0)" = 12 ]; then board12=$list:$m; break 2; fi
    done
done
[ -n "$board12" ] || { echo "compose: no 12 x 12 board in the content" >&2; exit 1; }
puzzle12=$DATA/${board12%%:*}/${board12#*:}_1.plz

begin_run board12 "$board12:1"
screen 1 "play 12x12"
play_board "$puzzle12" 5 14-play-12x12 6 3 1
t=$(($(last_frame) + 10)); tap $t "$PAUSE"; screen $((t + 2)) "pause"; shot $((t + 20)) 18-pause
t=$((t + 30)); tap $t "$CARD_TOP"; screen $((t + 2)) "play 12x12"
at $((t + 30)) quit

# --- The same board with its ten hints spent: the next tap opens the shop ---
begin_run hints "$board12:1"
screen 1 "play 12x12"
t=10
for i in $(seq 1 10); do tap $t "$HINT"; t=$((t + 15)); done
tap $t "$HINT"; screen $((t + 2)) "shop in play"; shot $((t + 20)) 19-shop-in-play
t=$((t + 30)); tap $t "$CARD_CLOSE"; screen $((t + 2)) "play 12x12"
at $((t + 30)) quit

for name in whole board12 hints; do
    sort -s -n -k1,1 -o "$OUT/$name.txt" "$OUT/$name.txt"
    sort -s -n -k1,1 -o "$OUT/$name.screens" "$OUT/$name.screens"
done

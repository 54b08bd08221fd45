#!/usr/bin/env bash
# Renders a score (format in score.awk) to a seamless Ogg Vorbis loop.
# Usage: make_music.sh SCORE OUT.ogg WORKDIR
#
# The loop is rendered with a tail, and the tail is mixed back onto the start:
# what rings past the loop end (releases, reverb) is heard at the start of the
# next pass, so the file repeats without a seam. Every step after the notes is
# linear, which keeps this fold exact.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
score=$1 out=$2 work=$3
rm -rf "$work"
mkdir -p "$work/seg" "$work/lane" "$(dirname "$out")"
trap 'rm -rf "$work"' EXIT

awk -f "$here/notes.awk" -f "$here/score.awk" "$score" > "$work/plan"

# From the plan: the distinct segments to render ("jobs") and, per lane, its
# gain, pan and segment files in time order ("lanes").
awk -v dir="$work/seg" -v lanes="$work/lanes" -v loop="$work/loop" '
  $1 == "loop" { print $2 > loop }
  $1 == "voice" { instr[$2] = $3; for (l = 0; l < $4; l++) print "lane", $2 "." l, $5, $6 > lanes }
  $1 == "rest" { file = dir "/rest_" $4 ".sox"; job = "silence " file " " $4 }
  $1 == "note" { file = dir "/" instr[$2] "_" $4 "_" $5 "_" $6 "_" $7 ".sox"
                 job = "instr_" instr[$2] " " file " " $6 " " $7 " " $4 " " $5 }
  $1 == "rest" || $1 == "note" {
    print "part", $2 "." $3, file > lanes
    if (!(file in seen)) { seen[file] = 1; print job }
  }' "$work/plan" > "$work/jobs"
xargs -P "$(nproc)" -L 1 bash -c 'source "$0/lib.sh"; source "$0/instruments.sh"; "$@"' "$here" < "$work/jobs"

# Lanes: segments joined in time order, then placed in the stereo field.
declare -A parts
lanes=()
order=()
while read -r kind lane a b; do
  if [ "$kind" = lane ]; then
    order+=("$lane:$a:$b")
  else
    parts[$lane]+="$a "
  fi
done < "$work/lanes"
for entry in "${order[@]}"; do
  IFS=: read -r lane gain pan <<< "$entry"
  read -r left right < <(awk -v g="$gain" -v p="$pan" \
    'BEGIN { a = 10 ^ (g / 20); printf "%.5f %.5f\n", a * sqrt((1 - p) / 2), a * sqrt((1 + p) / 2) }')
  # shellcheck disable=SC2086 # the list of segment files
  sx ${parts[$lane]} -b 32 "$work/lane/$lane.sox" remix "1v$left" "1v$right"
  lanes+=(-v 1 "$work/lane/$lane.sox")
done

# One room for the whole band, then the fold.
loop=$(cat "$work/loop")
sx -m "${lanes[@]}" -b 32 "$work/mix.sox" highpass 35 lowpass 7000 reverb 42 55 80 100 18 -5
sx "$work/mix.sox" -b 32 "$work/body.sox" trim 0 "${loop}s"
sx "$work/mix.sox" -b 32 "$work/tail.sox" trim "${loop}s"
sx -m -v 1 "$work/body.sox" -v 1 "$work/tail.sox" -b 32 "$work/loop.sox" gain -n -1
encode "$work/loop.sox" "$out" 3

#!/usr/bin/env bash
# Synthesizes the game's sound effects as Ogg Vorbis files OUTDIR/NAME.ogg.
# Usage: make_effects.sh OUTDIR WORKDIR
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
out=$1 work=$2
rm -rf "$work"
mkdir -p "$work" "$out"
trap 'rm -rf "$work"' EXIT

# A small glass bell: bright at the strike, mellow as it rings.
GLASS="sine:1:0.62:1 sine:2:0.22:0.4 sine:3:0.08:0.3 sine:4.2:0.05:0.25"

# oscillator LEN WAVE FREQ[/FREQ2] ATTACK: one swept or steady tone that decays
# exponentially to silence over LEN seconds, as a sox input.
oscillator() {
  echo "|sox -R -r $RATE -c 1 -n -p synth $1 $2 $3 fade h $4 fade l 0 $1 $1"
}

# chime OUT RING "START:NOTE:VEL ..." PARTIAL...: notes struck START seconds in,
# each ringing RING seconds.
chime() {
  local dest=$1 ring=$2 strikes=$3 inputs=() i=0 strike start name vel
  shift 3
  for strike in $strikes; do
    IFS=: read -r start name vel <<< "$strike"
    note "$work/strike$i.sox" "$(samples "$ring")" "$vel" "$(pitches "$name")" 0.004 "$ring" "" "$@"
    inputs+=(-v 0.5 "|sox $work/strike$i.sox -p pad $start")
    i=$((i + 1))
  done
  [ ${#inputs[@]} -gt 3 ] || inputs+=(-v 0 "${inputs[1]}")
  sx -m "${inputs[@]}" -b 32 "$dest"
}

# finish NAME LEN PEAK_DB ROOM: a touch of room, cut to LEN seconds with a short
# fade, set to its peak level and encoded.
finish() {
  local name=$1 len=$2 peak=$3 room=$4
  # shellcheck disable=SC2046 # fit's effect words
  sx "$work/$name.sox" -b 32 "$work/$name.done.sox" highpass 60 lowpass 9000 \
    $(fit "$(samples "$len")" "$(soxi -s "$work/$name.sox")") \
    gain -n -12 reverb "$room" 60 40 100 0 -7 fade t 0 "$len" 0.03 gain -n "$peak"
  encode "$work/$name.done.sox" "$out/$name.ogg" 4
}

# Button: a soft wooden tap, pitch falling as it dies away.
sx -m -v 0.75 "$(oscillator 0.07 sine 1250/640 0.0015)" -v 0.25 "$(oscillator 0.025 sine 2600/1900 0.001)" \
  -b 32 "$work/button.sox" lowpass 4500
finish button 0.09 -4 10

# Line: the lightest tick of a stitch pulled through; it plays on every cell.
sx -m -v 0.8 "$(oscillator 0.045 sine 1480 0.002)" -v 0.2 "$(oscillator 0.02 sine 2960 0.001)" \
  -b 32 "$work/line.sox"
finish line 0.06 -10 0

# Connect: two notes rising a fifth as a line reaches its partner.
chime "$work/connect.sox" 0.6 "0:G5:-2 0.075:D6:0" $GLASS
finish connect 0.45 -5 25

# Empty: a muted, falling two-note bump; gentle, it only says "nothing here".
# (sox's triangle cannot sweep, so these are sines with a soft octave.)
sx -m -v 0.6 "$(oscillator 0.11 sine 330/290 0.004)" -v 0.15 "$(oscillator 0.05 sine 660/580 0.004)" \
  -v 0.45 "$(oscillator 0.13 sine 262/230 0.004) pad 0.09" -v 0.1 "$(oscillator 0.06 sine 524/460 0.004) pad 0.09" \
  -b 32 "$work/empty.sox"
finish empty 0.25 -6 10

# Hint: a quick rising sparkle over a pentatonic run.
chime "$work/hint.sox" 0.7 "0:G5:-6 0.05:A5:-5 0.1:D6:-4 0.15:E6:-3 0.2:A6:-2 0.26:D7:-5" $GLASS
finish hint 0.9 -5 40

# Star: a bright ding with an octave glint on top.
chime "$work/star.sox" 0.8 "0:E6:0 0.012:E7:-14 0.03:B6:-8" $GLASS
finish star 0.7 -4 35

# Clear: a rising arpeggio that blooms into a ringing chord.
chime "$work/clear.sox" 2.2 "0:C5:-4 0.07:E5:-4 0.14:G5:-3 0.21:C6:-2 0.3:E6:-4 0.3:G6:-6 0.3:C7:-10 0.3:C5:-8" $GLASS
finish clear 1.8 -3 50

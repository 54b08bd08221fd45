# Synthesis helpers shared by the effect and music scripts. Sourced, not run.
#
# Every sound is a sum of sox oscillators, each with its own envelope, so a
# note's overtones can fade faster than its fundamental; one sox process makes
# a whole note. Lengths are counted in samples so that segments join without
# rounding drift. Every sox call runs in repeatable mode without dither, so a
# build writes the same bytes every time.
set -euo pipefail

RATE=44100
SERIAL=20240607 # oggenc's stream serial number; fixed so the files are stable

sx() { sox -R -D -V2 "$@"; }

# Samples in a number of seconds.
samples() { awk -v s="$1" -v r="$RATE" 'BEGIN { printf "%d", s * r + 0.5 }'; }

# note OUT SEG VEL NOTES ATTACK RING POST PARTIAL...
#   Writes a mono sound of exactly SEG samples: every note of NOTES (semitones
#   from A4, comma-separated) played with every PARTIAL, a "wave:ratio:gain:ring"
#   quad whose ring scales RING, the seconds over which the note dies away by
#   100 dB. ATTACK is in seconds, VEL in dB; POST is extra sox effects for the
#   sum. Each partial is a channel of one synth, decayed by exponential
#   envelopes of one period over the whole ring; the channels are then mixed.
note() {
  local out=$1 seg=$2 vel=$3 notes=$4 attack=$5 ring=$6 post=$7
  shift 7
  local len made
  len=$(samples "$ring")
  made=$((seg < len ? seg : len)) # what the segment cuts off is never made
  partials "$notes" "$len" "$made" "$*"
  # shellcheck disable=SC2086,SC2046 # word lists of sox arguments
  sx -r "$RATE" -c "$channels" -n -b 32 "$out" synth "${made}s" $waves $envelopes \
    remix "$mix" $post fade h "$attack" gain "$vel" $(fit "$seg" "$made")
}

# swell OUT SEG VEL NOTES DUR ATTACK RELEASE POST PARTIAL...
#   A held note: rises over ATTACK, holds for DUR samples, then fades over
#   RELEASE seconds. PARTIAL is a "wave:ratio:gain" triple.
swell() {
  local out=$1 seg=$2 vel=$3 notes=$4 dur=$5 attack=$6 release=$7 post=$8
  shift 8
  local rel len made shape
  rel=$(samples "$release")
  len=$((dur + rel))
  if [ "$seg" -le "$dur" ]; then # the next note cuts in before the release
    made=$seg shape="fade h $attack"
  else
    made=$len shape="fade h $attack ${len}s ${rel}s"
  fi
  partials "$notes" "$len" "$made" "$*"
  # shellcheck disable=SC2086,SC2046
  sx -r "$RATE" -c "$channels" -n -b 32 "$out" synth "${made}s" $waves \
    remix "$mix" $post $shape gain "$vel" $(fit "$seg" "$made")
}

# partials NOTES LEN MADE SPEC: sets channels (one per note and partial), waves
# (the synth's oscillators), envelopes (synth stages of MADE samples that decay
# them over LEN samples, for partials that give a ring) and mix (remix's
# weights, a chord's notes sharing the level).
partials() {
  local spec
  spec=$(awk -v notes="$1" -v len="$2" -v made="$3" -v r="$RATE" -v spec="$4" '
    BEGIN {
      n = split(notes, ns, ","); p = split(spec, ps, " ")
      # exp falls by at most 200 dB over a period, so two stages in a row let a
      # partial die a quarter of the way through; a period a little longer than
      # the note keeps each from starting over on the last sample.
      stages = 2; period = r / (len + 2)
      for (i = 1; i <= n; i++) for (j = 1; j <= p; j++) {
        split(ps[j], q, ":"); c++
        waves = waves sprintf(" %s %.4f", q[1], 440 * 2 ^ (ns[i] / 12) * q[2])
        mix = mix sprintf("%s%dv%.5f", (c > 1 ? "," : ""), c, q[3] / n)
        if (q[4] == "") continue
        if (q[4] < 0.25 || q[4] > 1) { print "ring out of range: " ps[j] > "/dev/stderr"; exit 1 }
        for (s = 1; s <= stages; s++) stage[s] = stage[s] sprintf(" exp amod %.6f 0 0 0 %.3f", period, 50 / q[4] / stages)
      }
      if (stage[1] != "") for (s = 1; s <= stages; s++) envelopes = envelopes " synth " made "s" stage[s]
      print c; print waves; print envelopes; print mix
    }')
  { read -r channels; read -r waves; read -r envelopes; read -r mix; } <<< "$spec"
}

# fit SEG LEN: effects that bring a sound of LEN samples to exactly SEG samples,
# cut short with a quick fade when it would ring on past SEG.
fit() {
  local seg=$1 len=$2
  if [ "$len" -ge "$seg" ]; then
    echo "trim 0 ${seg}s fade t 0 ${seg}s $(( seg < 1323 ? seg : 1323 ))s"
  else
    echo "pad 0 $((seg - len))s"
  fi
}

# silence OUT SEG [CHANNELS]
silence() { sx -r "$RATE" -c "${3:-1}" -n -b 32 "$1" trim 0 "${2}s"; }

# encode WAV-OR-SOX OGG QUALITY: Ogg Vorbis with a fixed serial number.
encode() {
  local tmp="${2%.ogg}.wav"
  sx "$1" -b 24 -t wavpcm "$tmp"
  oggenc -Q -s "$SERIAL" -q "$3" -o "$2" "$tmp"
  rm -f "$tmp"
}

# pitches NAME,...: note names as the semitone list that note and swell take.
pitches() { awk -v names="$1" -f "$(dirname "${BASH_SOURCE[0]}")/notes.awk"; }

# Turns a score into the segments that each voice's lanes are built from.
#
# Score lines:
#   tempo BPM | meter BEATS | bars N | tail SECONDS
#   voice NAME INSTRUMENT LANES GAIN_DB PAN     (PAN from -1 left to 1 right)
#   NAME BAR EVENT...   EVENT = NOTE[+NOTE...]:BEATS[@DB] or r:BEATS (a rest)
# A voice's notes take turns over its lanes, so a note rings on under the
# next LANES - 1 notes; each segment lasts until its lane's next note. The
# last notes ring TAIL seconds past the loop end, to be folded back onto its
# start. Output lines:
#   loop SAMPLES TAIL_SAMPLES
#   voice NAME INSTRUMENT LANES GAIN_DB PAN
#   note NAME LANE NOTES DUR SEG VEL   (NOTES: semitones from A4, comma-separated)
#   rest NAME LANE SEG
function fail(msg) {
  printf "%s:%s %s\n", FILENAME, (FNR ? FNR ":" : ""), msg > "/dev/stderr"
  failed = 1; exit 1
}
function at(tick) { return int(tick * 60 * rate / (tempo * tpb) + 0.5) }
# Downbeats sound a little stronger than the other beats, off-beats softer still.
function accent(tick) {
  if (tick % (meter * tpb) == 0) return 0
  return tick % tpb == 0 ? -1.5 : -3
}
BEGIN { rate = 44100; tpb = 12; tempo = 0; meter = 0; bars = 0; tail = 0 }
{ sub(/#.*/, "") }
NF == 0 { next }
$1 == "tempo" { tempo = $2; next }
$1 == "meter" { meter = $2; next }
$1 == "bars" { bars = $2; next }
$1 == "tail" { tail = $2; next }
$1 == "voice" {
  if (NF != 6) fail("voice wants NAME INSTRUMENT LANES GAIN_DB PAN")
  order[++voices] = $2; instr[$2] = $3; lanes[$2] = $4; gain[$2] = $5; pan[$2] = $6
  next
}
{
  v = $1; bar = $2
  if (!(v in instr)) fail("unknown voice " v)
  if (tempo <= 0 || meter <= 0 || bars <= 0) fail("tempo, meter and bars come first")
  if (bar < 1 || bar > bars || (v, bar) in seen) fail("bad or repeated bar " bar)
  seen[v, bar] = 1
  tick = (bar - 1) * meter * tpb
  for (i = 3; i <= NF; i++) {
    vel = 0
    if (split($i, e, "@") == 2) vel = e[2]
    if (split(e[1], f, ":") != 2) fail("bad event " $i)
    len = f[2] * tpb
    if (len <= 0 || len != int(len)) fail("bad length " $i)
    if (f[1] != "r") {
      k = ++count[v]
      on[v, k] = tick; dur[v, k] = len; velocity[v, k] = vel + accent(tick)
      m = split(f[1], ns, "+"); list = ""
      for (j = 1; j <= m; j++) {
        if ((s = semitones(ns[j])) == "") fail("bad note " ns[j])
        list = list (j > 1 ? "," : "") s
      }
      pitches[v, k] = list
    }
    tick += len
  }
  if (tick != bar * meter * tpb) fail("bar " bar " of " v " does not fill " meter " beats")
}
END {
  if (failed) exit 1
  total = at(bars * meter * tpb); extra = int(tail * rate + 0.5)
  print "loop", total, extra
  for (o = 1; o <= voices; o++) {
    v = order[o]
    for (b = 1; b <= bars; b++) if (!((v, b) in seen)) { FNR = 0; fail("voice " v " has no bar " b) }
    print "voice", v, instr[v], lanes[v], gain[v], pan[v]
    for (lane = 0; lane < lanes[v]; lane++) {
      pos = 0
      for (k = lane + 1; k <= count[v]; k += lanes[v]) {
        start = at(on[v, k])
        if (start > pos) print "rest", v, lane, start - pos
        stop = k + lanes[v] <= count[v] ? at(on[v, k + lanes[v]]) : total + extra
        print "note", v, lane, pitches[v, k], at(on[v, k] + dur[v, k]) - start, stop - start, velocity[v, k]
        pos = stop
      }
      if (pos < total + extra) print "rest", v, lane, total + extra - pos
    }
  }
}

# The music's instruments. Sourced, not run.
# Each is called as instr_NAME OUT SEG VEL NOTES DUR (see note and swell in lib.sh).

# A soft celesta: a round fundamental with a brief glassy shimmer above it.
instr_bell() { note "$1" "$2" "$3" "$4" 0.004 2.6 "" sine:1:0.70:1 sine:2:0.16:0.45 sine:3:0.05:0.3 sine:4:0.03:0.25; }

# Mellow electric piano for broken chords.
instr_keys() { note "$1" "$2" "$3" "$4" 0.005 3.2 "lowpass 2500" sine:1:0.72:1 sine:2:0.18:0.4 triangle:1:0.10:0.6; }

# Plucked harp, its hollow top rounded off.
instr_harp() { note "$1" "$2" "$3" "$4" 0.003 1.8 "lowpass 2800" triangle:1:0.55:1 sine:2:0.25:0.5 sine:3:0.08:0.3; }

# Round bass with a little second harmonic so that small speakers carry it.
instr_bass() { note "$1" "$2" "$3" "$4" 0.010 2.8 "lowpass 900" sine:1:0.70:1 triangle:1:0.20:0.6 sine:2:0.14:0.4; }

# Warm string pad: two slightly detuned triangles beat slowly against each other.
instr_pad() { swell "$1" "$2" "$3" "$4" "$5" 0.7 1.6 "lowpass 1300" triangle:0.9966:0.45 triangle:1.0034:0.45 sine:2:0.06; }

# Breathy ocarina for a sparse tune: nearly pure, with a gentle tremolo.
instr_flute() { swell "$1" "$2" "$3" "$4" "$5" 0.08 0.45 "tremolo 4.6 7 lowpass 3500" sine:1:0.80:1 sine:2:0.12 sine:3:0.05; }

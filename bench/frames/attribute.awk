# Gives every profiled frame of one run to the screen shown in it.
#   awk -v run=NAME -f attribute.awk NAME.screens trace.json profile.csv
# Prints tab-separated lines:
#   frame  RUN SCREEN FRAME CPU_MS WALL_MS   a frame of SCREEN
#   load   RUN -      0     CPU_MS WALL_MS   frame 0: the logo's loading frame
#   switch RUN STATE  FRAME CPU_MS WALL_MS   a frame that ended in a process switch
#   save   RUN SCREEN FRAME CPU_MS WALL_MS   a frame that wrote the save file
#   meta   RUN KEY    VALUE                  startup_ms, peak_rss_kb
# Frame 0 and switch frames load files (the logo's sheets and sounds, a
# screen's Init); a save waits for the disk (the file is synced). They are
# kept apart from the screens' other frames.
BEGIN { OFS = "\t"; n = 0; i = 0 }
FILENAME == ARGV[1] {
    at[n] = $1 + 0
    label = $0
    sub(/^[0-9]+ +/, "", label)
    name[n++] = label
    next
}
FILENAME == ARGV[2] {
    if ($0 ~ /"event":"switch"/) {
        f = $0; sub(/.*"frame":/, "", f); sub(/,.*/, "", f)
        s = $0; sub(/.*"state":/, "", s); sub(/[^0-9].*/, "", s)
        switched[f + 0] = s == 2 ? "title" : s == 4 ? "play" : "state " s
    }
    if ($0 ~ /"event":"save"/) {
        f = $0; sub(/.*"frame":/, "", f); sub(/,.*/, "", f)
        saved[f + 0] = 1
    }
    next
}
/^# / {
    split(substr($0, 3), kv, ",")
    print "meta", run, kv[1], kv[2]
    next
}
FNR == 1 { next }
{
    split($0, c, ",")
    f = c[1] + 0
    if (f == 0) { print "load", run, "-", f, c[3], c[4]; next }
    if (f in switched) { print "switch", run, switched[f], f, c[3], c[4]; next }
    while (i + 1 < n && at[i + 1] <= f) ++i
    print f in saved ? "save" : "frame", run, (n && at[i] <= f ? name[i] : "-"), f, c[3], c[4]
}

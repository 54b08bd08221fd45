# The window benchmark's rows of the report, from the lines of run.sh
# (REP PROGRAM FIGURE VALUE). Each figure is the median of the repetitions.
# Rows: what, figure, measured, target, verdict (tab-separated).
BEGIN { FS = OFS = "\t" }
{ k = $2 SUBSEP $3; v[k, ++n[k]] = $4 + 0 }

function median(k,    i, j, t, m, s) {
    m = n[k]
    for (i = 1; i <= m; ++i) s[i] = v[k, i]
    for (i = 2; i <= m; ++i) for (j = i; j > 1 && s[j - 1] > s[j]; --j) { t = s[j]; s[j] = s[j - 1]; s[j - 1] = t }
    return m % 2 ? s[(m + 1) / 2] : (s[m / 2] + s[m / 2 + 1]) / 2
}
function verdict(x, limit) { return x <= limit ? "ok" : "MISS" }

END {
    game = median("start" SUBSEP "first_picture_ms"); peer = median("peer" SUBSEP "first_picture_ms")
    ratio = peer > 0 ? game / peer : 0
    print "window: first picture", sprintf("game / sgt-net (%.0f / %.0f ms, median of %d)", game, peer, n["start" SUBSEP "first_picture_ms"]), \
        sprintf("%.2f", ratio), "<= 1.2", verdict(ratio, 1.2)
    split("list:stage list,board:finished board", screens, ",")
    for (i = 1; i <= 2; ++i) {
        split(screens[i], s, ":")
        c = median(s[1] SUBSEP "rest_cores")
        print "window: at rest, " s[2], "CPU of all threads, cores (median of " n[s[1] SUBSEP "rest_cores"] ")", \
            sprintf("%.3f", c), "<= 0.05", verdict(c, 0.05)
    }
    print "window: at rest, sgt-net board", "CPU of all threads, cores", sprintf("%.3f", median("peer" SUBSEP "rest_cores")), "no target", ""
    # An older build in the same turns (BEFORE=...), for comparison.
    if (("before-start" SUBSEP "first_picture_ms") in n) {
        b = median("before-start" SUBSEP "first_picture_ms")
        print "window: older build, first picture", sprintf("older / sgt-net (%.0f / %.0f ms)", b, peer), \
            sprintf("%.2f", peer > 0 ? b / peer : 0), "no target", ""
        print "window: older build, at rest, stage list", "CPU of all threads, cores", \
            sprintf("%.3f", median("before-list" SUBSEP "rest_cores")), "no target", ""
        print "window: older build, at rest, finished board", "CPU of all threads, cores", \
            sprintf("%.3f", median("before-board" SUBSEP "rest_cores")), "no target", ""
    }
}

# The frame benchmark's rows of the report, from the lines of run.sh.
# Rows: what, figure, measured, target, verdict (tab-separated). A screen's
# figure is the worst of its frames in one run; of the repetitions the best
# is kept, so that a stall caused by another process on the machine does not
# stand for the game. Memory is the most of any repetition.
BEGIN { FS = OFS = "\t"; CPU_MS = 3; WALL_MS = 33 }

function keep(key, rep, frame, cpu, wall,    k) {
    if (!(key in seen)) { seen[key] = 1; order[++keys] = key }
    k = key SUBSEP rep
    walls[k, ++count[k]] = wall
    if (!(k in cpuMax) || cpu > cpuMax[k]) { cpuMax[k] = cpu; cpuAt[k] = frame }
    if (!(k in wallMax) || wall > wallMax[k]) { wallMax[k] = wall; wallAt[k] = frame }
    reps[rep] = 1
}

# The median of a repetition's wall times (insertion sort: a few thousand at most).
function median(k,    n, i, j, v, sorted) {
    n = count[k]
    for (i = 1; i <= n; ++i) {
        v = walls[k, i]
        for (j = i - 1; j >= 1 && sorted[j] > v; --j) sorted[j + 1] = sorted[j]
        sorted[j + 1] = v
    }
    return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
}

# The repetition whose worst frame of `which` is the least: sets bestMs, bestAt, bestN, bestKey.
function best(key, which,    r, k, v) {
    bestMs = ""
    for (r in reps) {
        k = key SUBSEP r
        if (!(k in count)) continue
        v = which == "cpu" ? cpuMax[k] : wallMax[k]
        if (bestMs == "" || v < bestMs) {
            bestMs = v; bestAt = which == "cpu" ? cpuAt[k] : wallAt[k]; bestN = count[k]; bestKey = k
        }
    }
}

function row(what, figure, ms, target) {
    print what, figure, sprintf("%.2f ms", ms), target == "" ? "no target" : "<= " target " ms", \
        target == "" ? "" : ms <= target ? "ok" : "MISS"
}

# Worst CPU and worst wall of a key as two rows.
function rows(key, cpuTarget, wallTarget) {
    best(key, "cpu")
    row(key, "worst main-thread CPU of " bestN " frames (frame " bestAt ")", bestMs, cpuTarget)
    best(key, "wall")
    row(key, "worst whole frame (frame " bestAt "; median " sprintf("%.1f", median(bestKey)) " ms)", bestMs, wallTarget)
}

$2 == "frame" { keep($4, $1, $5, $6, $7) }
$2 == "load" && $3 == "whole" { keep("logo loading frame", $1, $5, $6, $7) }
$2 == "switch" { keep("switch to " $4, $1, $5, $6, $7) }
$2 == "save" { keep("frames that write the save file", $1, $5, $6, $7) }
$2 == "meta" && $4 == "startup_ms" && $3 == "whole" { if (startup == "" || $5 < startup) startup = $5 }
$2 == "meta" && $4 == "peak_rss_kb" {
    if (!($3 in peak)) runs[++runCount] = $3
    if ($5 > peak[$3]) peak[$3] = $5
}

END {
    for (i = 1; i <= keys; ++i)
        if (order[i] !~ /^(logo loading frame|switch to |frames that write)/) rows(order[i], CPU_MS, WALL_MS)
    best("logo loading frame", "cpu")
    row("logo loading frame", "main-thread CPU (frame 0)", bestMs, "")
    best("logo loading frame", "wall")
    row("logo loading frame", "whole frame", bestMs, "")
    loadWall = bestMs
    row("start-up", "program start to the first frame", startup, "")
    row("start-up", "program start to the first logo frame drawn", startup + loadWall, "")
    for (i = 1; i <= keys; ++i)
        if (order[i] ~ /^(switch to |frames that write)/) rows(order[i], "", "")
    for (i = 1; i <= runCount; ++i)
        print runs[i] == "whole" ? "whole-game run" : "run \"" runs[i] "\"", "peak memory (resident)", \
            sprintf("%.1f MiB", peak[runs[i]] / 1024), runs[i] == "whole" ? "<= 100 MiB" : "no target", \
            runs[i] == "whole" ? (peak[runs[i]] / 1024 <= 100 ? "ok" : "MISS") : ""
}

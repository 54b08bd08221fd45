#!/usr/bin/env bash
# The web app's budgets, on two cores (taskset -c 0,1) like a modest phone:
# the browser run (budget.mjs) and the desktop's headless run of the same
# walk for the main-thread comparison. Prints report rows (what, figure,
# measured, target, verdict).
#   run.sh BUILD_DIR WEB_BUILD_DIR WORK_DIR
set -euo pipefail
BUILD=$1; WEB_BUILD=$2; WORK=$3
# Two cores (BENCH_CPUS picks which: on a shared machine, two idle ones).
CPUS=${BENCH_CPUS:-0,1}
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$WORK"
"$HERE/walk.sh" "$BUILD" > "$WORK/walk.txt"
rm -rf "$WORK/data"
taskset -c "$CPUS" "$BUILD/loomtrail" --headless --script "$WORK/walk.txt" --data-dir "$WORK/data/" \
    --profile "$WORK/native.csv" > /dev/null

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
node "$HERE/../../web/serve.mjs" "$WEB_BUILD/site" --port "$port" > "$WORK/serve.log" 2>&1 &
server=$!
trap 'kill "$server" 2> /dev/null || true' EXIT
for _ in $(seq 50); do grep -q serving "$WORK/serve.log" && break; sleep 0.1; done
LOOMTRAIL_NODE_MODULES=$WEB_BUILD/npm/node_modules taskset -c "$CPUS" node "$HERE/budget.mjs" \
    "http://127.0.0.1:$port/" "$WORK/walk.txt" > "$WORK/web.tsv"

# Native mean CPU per frame of each screen, frame 0 left out as in the browser's figures.
awk -F, 'NR > 1 && !/^#/ && $1 > 0 { s[$2] += $3; n[$2]++ } END { for (k in s) printf "%s\t%.3f\n", k, s[k] / n[k] }' \
    "$WORK/native.csv" > "$WORK/native.tsv"
awk -F'\t' -v OFS='\t' '
    function verdict(ok) { return ok ? "ok" : "MISS" }
    BEGIN { code["logo"] = 0; code["title"] = 2; code["play"] = 4 }
    FILENAME ~ /native/ { native[$1] = $2; next }
    $2 ~ /first-load transfer/ { print "web " $1, $2, $3 " MB", "<= 8 MB", verdict($3 <= 8); next }
    $2 ~ /logo.s first frame/ { print "web " $1, $2, $3 " ms", "<= 2000 ms", verdict($3 <= 2000); next }
    $2 ~ /later start/ { print "web " $1, $2, $3 " ms", "<= 1000 ms", verdict($3 <= 1000); next }
    $2 ~ /switching into/ { print "web " $1, $2, $3 " ms", "no target", ""; next }
    $1 == "display" || $2 ~ /drawn whole|share of the canvas/ { print "web " $1, $2, $3, "no target", ""; next }
    $2 ~ /median time between/ { print "web " $1, $2, $3 " ms", "<= 34 ms", verdict($3 <= 34); next }
    $2 ~ /worst time between/ { print "web " $1, $2, $3 " ms", "<= 50 ms", verdict($3 <= 50); next }
    $2 ~ /worst main-thread/ { print "web " $1, $2, $3 " ms", "<= 33 ms", verdict($3 <= 33); next }
    $2 ~ /mean main-thread/ {
        n = native[code[$1]]
        if (n == "") { print "web " $1, $2, $3 " ms", "no native figure", ""; next }
        r = n > 0 ? $3 / n : 0
        print "web " $1, "mean main-thread frame / native CPU (" $3 " / " n " ms)", sprintf("%.2f", r), "<= 2", verdict(r <= 2)
        next }
' "$WORK/native.tsv" "$WORK/web.tsv"

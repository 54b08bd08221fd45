# Filters a board's touch script (from loomtrail_playscript): every event up
# to the point where the line after the first `lines` lines has made `moves`
# moves (or all of its moves, if fewer), a screenshot `shot` one frame later,
# then the rest of the script; with cut=1 the finger lifts there instead and
# the rest is dropped.
/^#/ { next }
$2 == "down" { ++line }
!done && line == lines + 1 && $2 == "up" { take($1 - 1, $0) }
{ print }
line == lines + 1 && $2 == "move" && ++moved == moves && !done { take($1 + 1, "") }

# The screenshot at frame f, then the finger lifted when cutting; `up` is the
# release about to be printed, if any.
function take(f, up) {
    print f, "shot", shot
    done = 1
    if (!cut) return
    print up != "" ? up : f + 1 " up " $3 " " $4 " " $5
    exit
}

# Note names ("C4", "F#3", "Bb2") to semitones from A4; "" for a bad name.
# Loaded before score.awk; run alone with -v names=C4,E4 it prints the list.
function semitones(name,    letter, rest, acc) {
  letter = index("C D EF G A B", substr(name, 1, 1))
  rest = substr(name, 2); acc = 0
  if (substr(rest, 1, 1) == "#") { acc = 1; rest = substr(rest, 2) }
  else if (substr(rest, 1, 1) == "b") { acc = -1; rest = substr(rest, 2) }
  if (letter == 0 || rest !~ /^[0-9]$/) return ""
  return (rest - 4) * 12 + letter - 1 + acc - 9
}
BEGIN {
  if (names != "") {
    count_ = split(names, names_, ",")
    for (i_ = 1; i_ <= count_; i_++) {
      if ((one_ = semitones(names_[i_])) == "") { print "bad note " names_[i_] > "/dev/stderr"; exit 1 }
      printf "%s%s", (i_ > 1 ? "," : ""), one_
    }
    print ""
  }
}

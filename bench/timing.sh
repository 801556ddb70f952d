# Shell functions the bench scripts share (sourced): arithmetic, the seconds
# a command takes (its output dropped), and the median of numbers.
calc() { awk "BEGIN { print $1 }"; }
seconds() { local start=$EPOCHREALTIME; "$@" >/dev/null 2>&1; calc "$EPOCHREALTIME - $start"; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

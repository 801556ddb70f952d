# Shell functions the bench scripts share (sourced): the peer and our build
# made ready, arithmetic, the seconds a command takes (its output dropped),
# and the median of numbers.
# zint (Debian package zint, installed for the comparisons only) and the release build.
ready_to_compare() {
  dpkg -s zint >/dev/null 2>&1 || { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq zint >/dev/null; }
  [ -x build/release/bin/ulvetrak ] && [ -x build/release/bin/ulvetrak-cpu-time ] ||
    { cmake --preset release >/dev/null && cmake --build --preset release; }
}
calc() { awk "BEGIN { print $1 }"; }
seconds() { local start=$EPOCHREALTIME; "$@" >/dev/null 2>&1; calc "$EPOCHREALTIME - $start"; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

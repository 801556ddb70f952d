#!/usr/bin/env bash
# Renders the same 10,000 Code 128 codes to PNG files with `ulvetrak --batch`
# and with `zint --batch` (Debian package zint, installed here for this
# comparison only) on this machine in one run, and prints the ratios of time
# and of total file size: "ratio batch_time_vs_zint <value>" and
# "ratio batch_bytes_vs_zint <value>". Goals: time at most 0.25, size at most 2.
# The two programs run in turn, three times each (RUNS), each time into new
# folders after the files of the run before are on disk (sync, not timed),
# and the time ratio is that of their median times, so that neither a slow
# moment of the machine nor the other program's writeback weighs on one alone.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-10000}
runs=${RUNS:-3}
source bench/timing.sh
ready_to_compare

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in $(seq 1 "$count"); do printf 'ULVETRAK-%06d\n' "$i"; done > "$work/codes.txt"


# Both: 2 pixels per module, bars 80 pixels high, human-readable text on.
ours=() theirs=()
for run in $(seq 1 "$runs"); do
  mkdir "$work/ours$run" "$work/zint$run"
  sync
  ours+=("$(seconds build/release/bin/ulvetrak --batch "$work/codes.txt" -o "$work/ours$run/%05d.png" --code-set B --height 80)")
  sync
  theirs+=("$(seconds zint -b 20 --batch -i "$work/codes.txt" -o "$work/zint$run/~~~~~.png" --scale=1 --height=40)")
done
ours_bytes=$(du -sb --apparent-size "$work/ours1" | cut -f1)
theirs_bytes=$(du -sb --apparent-size "$work/zint1" | cut -f1)

printf 'ulvetrak: %d files in %s s (median %.3f s), %d bytes\n' "$(ls "$work/ours1" | wc -l)" "${ours[*]}" "$(median "${ours[@]}")" "$ours_bytes"
printf 'zint:     %d files in %s s (median %.3f s), %d bytes\n' "$(ls "$work/zint1" | wc -l)" "${theirs[*]}" "$(median "${theirs[@]}")" "$theirs_bytes"
printf 'ratio batch_time_vs_zint %.3f\n' "$(calc "$(median "${ours[@]}") / $(median "${theirs[@]}")")"
printf 'ratio batch_bytes_vs_zint %.3f\n' "$(calc "$ours_bytes / $theirs_bytes")"

#!/usr/bin/env bash
# Renders the same 10,000 Code 128 codes to PNG files with `ulvetrak --batch`
# and with `zint --batch` (Debian package zint, installed here for this
# comparison only) on this machine in one run, and prints the ratios of time
# and of total file size: "ratio batch_time_vs_zint <value>" and
# "ratio batch_bytes_vs_zint <value>". Goals: time at most 0.25, size at most 2.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-10000}
dpkg -s zint >/dev/null 2>&1 || { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq zint >/dev/null; }
[ -x build/release/bin/ulvetrak ] || { cmake --preset release >/dev/null && cmake --build --preset release; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in $(seq 1 "$count"); do printf 'ULVETRAK-%06d\n' "$i"; done > "$work/codes.txt"
mkdir "$work/ours" "$work/zint"

calc() { awk "BEGIN { print $1 }"; }
seconds() { local start=$EPOCHREALTIME; "$@" >/dev/null 2>&1; calc "$EPOCHREALTIME - $start"; }

# Both: 2 pixels per module, bars 80 pixels high, human-readable text on.
ours=$(seconds build/release/bin/ulvetrak --batch "$work/codes.txt" -o "$work/ours/%05d.png" --code-set B --height 80)
theirs=$(seconds zint -b 20 --batch -i "$work/codes.txt" -o "$work/zint/~~~~~.png" --scale=1 --height=40)
ours_bytes=$(du -sb --apparent-size "$work/ours" | cut -f1)
theirs_bytes=$(du -sb --apparent-size "$work/zint" | cut -f1)

printf 'ulvetrak: %d files in %.3f s, %d bytes\n' "$(ls "$work/ours" | wc -l)" "$ours" "$ours_bytes"
printf 'zint:     %d files in %.3f s, %d bytes\n' "$(ls "$work/zint" | wc -l)" "$theirs" "$theirs_bytes"
printf 'ratio batch_time_vs_zint %.3f\n' "$(calc "$ours / $theirs")"
printf 'ratio batch_bytes_vs_zint %.3f\n' "$(calc "$ours_bytes / $theirs_bytes")"

#!/usr/bin/env bash
# Vector files against peers in one run on this machine: the same Code 128
# codes as SVG files by `ulvetrak --batch` and by `zint --batch
# --filetype=svg`, and the codes as one PDF (a page each) against the same
# batch as PNG files. Prints "ratio svg_time_vs_zint <value>" (goal: at most
# 0.5, half zint's time per file) and "ratio pdf_batch_time_vs_png_batch
# <value>". Each program runs in turn, three times (RUNS), into new folders
# after the files of the run before are on disk (sync, not timed); the
# ratios are those of the median times.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-10000}
runs=${RUNS:-3}
source bench/timing.sh
ready_to_compare
ulvetrak=build/release/bin/ulvetrak

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in $(seq 1 "$count"); do printf 'ULVETRAK-%06d\n' "$i"; done > "$work/codes.txt"


# Both: 2 pixels per module, bars 80 pixels high, human-readable text on.
svg=() zint_svg=() pdf=() png=()
for run in $(seq 1 "$runs"); do
  mkdir "$work/svg$run" "$work/zint$run" "$work/png$run"
  sync
  svg+=("$(seconds $ulvetrak --batch "$work/codes.txt" -o "$work/svg$run/%05d.svg" --code-set B --height 80)")
  sync
  zint_svg+=("$(seconds zint -b 20 --batch -i "$work/codes.txt" -o "$work/zint$run/~~~~~.svg" --filetype=svg --scale=1 --height=40)")
  sync
  pdf+=("$(seconds $ulvetrak --batch "$work/codes.txt" -o "$work/labels$run.pdf" --code-set B --height 80)")
  sync
  png+=("$(seconds $ulvetrak --batch "$work/codes.txt" -o "$work/png$run/%05d.png" --code-set B --height 80)")
done

printf 'ulvetrak SVG: %d files in %s s (median %.3f s), %d bytes\n' "$(ls "$work/svg1" | wc -l)" "${svg[*]}" "$(median "${svg[@]}")" "$(du -sb --apparent-size "$work/svg1" | cut -f1)"
printf 'zint SVG:     %d files in %s s (median %.3f s), %d bytes\n' "$(ls "$work/zint1" | wc -l)" "${zint_svg[*]}" "$(median "${zint_svg[@]}")" "$(du -sb --apparent-size "$work/zint1" | cut -f1)"
printf 'ulvetrak PDF: %s pages in %s s (median %.3f s), %d bytes\n' "$count" "${pdf[*]}" "$(median "${pdf[@]}")" "$(stat -c %s "$work/labels1.pdf")"
printf 'ulvetrak PNG: %d files in %s s (median %.3f s)\n' "$(ls "$work/png1" | wc -l)" "${png[*]}" "$(median "${png[@]}")"
printf 'ratio svg_time_vs_zint %.3f\n' "$(calc "$(median "${svg[@]}") / $(median "${zint_svg[@]}")")"
printf 'ratio pdf_batch_time_vs_png_batch %.3f\n' "$(calc "$(median "${pdf[@]}") / $(median "${png[@]}")")"

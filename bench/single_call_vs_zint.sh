#!/usr/bin/env bash
# One barcode per call, as shell scripts and web back ends make them: the
# processor time (user and system) of `ulvetrak` and of `zint` (Debian
# package zint, installed here for this comparison only) drawing the same
# symbol to a PNG file, each run RUNS times (30), the two in turn, and the
# ratio of their medians: "ratio single_call_<case>_vs_zint <value>", for a
# Code 128 symbol with text, the same without text, and an EAN-13 symbol.
# The floor, timed the same way in turn with them: /bin/true, a C program
# that only starts and exits ("ratio single_call_floor_vs_zint"): no call of
# a program costs less on the machine of the run.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-30}
source bench/timing.sh
ready_to_compare
bin=$PWD/build/release/bin

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# case name, our arguments, zint's arguments (same symbol, 2 pixels per module)
cases=(
  "code128_text|--code-set B --code ULVETRAK-000123|-b 20 -d ULVETRAK-000123 --scale=1"
  "code128_no_text|--code-set B --code ULVETRAK-000123 --no-ocr|-b 20 -d ULVETRAK-000123 --scale=1 --notext"
  "ean13_text|--kind jan13 --code 490123456789|-b 13 -d 490123456789 --scale=1"
)
floor_times=() all_zint_times=()
for entry in "${cases[@]}"; do
  IFS='|' read -r name ours theirs <<< "$entry"
  # One untimed run each first, so that both start from warm caches.
  "$bin/ulvetrak-cpu-time" "$bin/ulvetrak" $ours -o ours.png >/dev/null
  "$bin/ulvetrak-cpu-time" zint $theirs -o zint.png >/dev/null
  ours_times=() zint_times=()
  for run in $(seq 1 "$runs"); do
    ours_times+=("$("$bin/ulvetrak-cpu-time" "$bin/ulvetrak" $ours -o ours.png)")
    zint_times+=("$("$bin/ulvetrak-cpu-time" zint $theirs -o zint.png)")
    floor_times+=("$("$bin/ulvetrak-cpu-time" /bin/true)")
  done
  ours_median=$(median "${ours_times[@]}")
  zint_median=$(median "${zint_times[@]}")
  all_zint_times+=("${zint_times[@]}")
  printf '%-16s ulvetrak %6.0f us  zint %6.0f us (medians of %d runs)\n' "$name" "$ours_median" "$zint_median" "$runs"
  printf 'ratio single_call_%s_vs_zint %.3f\n' "$name" "$(calc "$ours_median / $zint_median")"
done
floor_median=$(median "${floor_times[@]}")
printf '%-16s /bin/true %5.0f us (median of %d runs)\n' floor "$floor_median" "${#floor_times[@]}"
printf 'ratio single_call_floor_vs_zint %.3f\n' "$(calc "$floor_median / $(median "${all_zint_times[@]}")")"

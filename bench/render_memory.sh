#!/usr/bin/env bash
# Peak memory of a large render against its floor, the picture itself: an
# 8192 x 8192 PNG (256 MiB of 32-bit pixels) in colour, opaque and with a
# transparent background, with and without text, unturned and turned by 90
# degrees (a turned picture has no rows of bars to share). Prints
# "ratio render_memory_<case> <value>", the program's maximum resident size
# over the picture's bytes (goal: under 3).
set -euo pipefail
cd "$(dirname "$0")/.."
ulvetrak=build/release/bin/ulvetrak
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

side=8192
cases=(
  "opaque:--bg #ffeecc"
  "opaque_turned:--bg #ffeecc --rotate 90"
  "transparent:--bg none"
  "transparent_turned:--bg none --rotate 90"
  "transparent_bars:--bg none --no-ocr"
  "transparent_bars_turned:--bg none --no-ocr --rotate 90"
)
for entry in "${cases[@]}"; do
  name=${entry%%:*}
  read -r -a options <<< "${entry#*:}"
  python3 - "$name" "$side" "$ulvetrak" --code HELLO --width "$side" --height "$side" --fg '#1a237e' \
    "${options[@]}" -o "$work/big.png" <<'PYTHON'
import resource, subprocess, sys
name, side, command = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
subprocess.run(command, check=True)
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024  # kilobytes on Linux
print(f"ratio render_memory_{name} {peak / (side * side * 4):.2f}")
PYTHON
done

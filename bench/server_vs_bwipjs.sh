#!/usr/bin/env bash
# Barcodes over HTTP on the loopback: wrk (Debian package wrk) against
# ulvetrak-server and against bwip-js (npm package bwip-js, installed into a
# temporary folder for this comparison only) behind a ten-line Node HTTP
# server written here with bwip-js's documented toBuffer, both drawing the
# same Code 128 symbol with its text as PNG (2 pixels a module), with the
# same wrk threads and connections, ROUNDS times (3) in turn. Prints, per
# round and as medians over the rounds:
#   ratio server_rps_vs_bwipjs   requests per second, ours / bwip-js's (goal >= 5)
#   ratio server_p99_vs_bwipjs   99th percentile latency, ours / bwip-js's (goal <= 0.5)
#   ratio server_rps_vs_floor    ours / the server's own floor, GET /healthz:
#   ratio server_p99_vs_floor    the same HTTP library answering without a render
# Set THREADS, CONNECTIONS, DURATION (wrk's -t, -c, -d: 2, 16, 5) to change the load.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-3} threads=${THREADS:-2} connections=${CONNECTIONS:-16} duration=${DURATION:-5}
source bench/timing.sh
command -v wrk >/dev/null || { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq wrk >/dev/null; }
command -v node >/dev/null && command -v npm >/dev/null || { echo "server_vs_bwipjs: needs node and npm" >&2; exit 1; }
[ -x build/release/bin/ulvetrak-server ] || { cmake --preset release >/dev/null && cmake --build --preset release --target ulvetrak-server; }
bin=$PWD/build/release/bin

work=$(mktemp -d)
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
npm install --silent --prefix "$work" bwip-js >/dev/null

code=ULVETRAK-000123
cat > "$work/server.js" <<JS
const http = require('http');
const bwipjs = require('bwip-js');
http.createServer((req, res) => {
  bwipjs.toBuffer({ bcid: 'code128', text: '$code', scale: 2, height: 10, includetext: true })
    .then((png) => { res.writeHead(200, { 'Content-Type': 'image/png' }); res.end(png); })
    .catch((e) => { res.writeHead(400); res.end(String(e)); });
}).listen(0, '127.0.0.1', function () { console.log(this.address().port); });
JS

# Starts a server whose first line of output is its port; sets $port.
start() {
  rm -f "$work/port"
  "$@" > "$work/port" 2>/dev/null &
  pids+=($!)
  until [ -s "$work/port" ]; do sleep 0.05; done
  port=$(head -1 "$work/port" | sed 's/.*://')
}
start node "$work/server.js"
bwipjs_url="http://127.0.0.1:$port/"
start "$bin/ulvetrak-server" --listen 127.0.0.1:0 --quiet
ours_url="http://127.0.0.1:$port/barcode?kind=code128&code_set=B&code=$code"
floor_url="http://127.0.0.1:$port/healthz"
for url in "$bwipjs_url" "$ours_url"; do
  [ "$(curl -s -o /dev/null -w '%{http_code} %{content_type}' "$url")" = "200 image/png" ] ||
    { echo "server_vs_bwipjs: $url gives no PNG" >&2; exit 1; }
done

# wrk's requests per second and 99th percentile latency in seconds.
measure() {
  wrk -t"$threads" -c"$connections" -d"${duration}s" --latency "$1" > "$work/wrk.txt"
  if grep -q "Non-2xx" "$work/wrk.txt"; then echo "server_vs_bwipjs: errors from $1" >&2; cat "$work/wrk.txt" >&2; exit 1; fi
  local rps p99
  rps=$(awk '/^Requests\/sec:/ { print $2 }' "$work/wrk.txt")
  p99=$(awk '$1 == "99%" { v = $2; u = v; sub(/[0-9.]+/, "", u); sub(/[a-z]+$/, "", v);
                          f = (u == "us") ? 1e-6 : (u == "ms") ? 1e-3 : (u == "m") ? 60 : 1; print v * f }' "$work/wrk.txt")
  echo "$rps $p99"
}

# One short run each first, so that all start warm.
for url in "$bwipjs_url" "$ours_url" "$floor_url"; do wrk -t1 -c1 -d1s "$url" >/dev/null; done
rps_b=() p99_b=() rps_f=() p99_f=()
for round in $(seq 1 "$rounds"); do
  read -r their_rps their_p99 < <(measure "$bwipjs_url")
  read -r our_rps our_p99 < <(measure "$ours_url")
  read -r floor_rps floor_p99 < <(measure "$floor_url")
  echo "round $round: bwip-js $their_rps req/s p99 ${their_p99}s; ulvetrak-server $our_rps req/s p99 ${our_p99}s; floor $floor_rps req/s p99 ${floor_p99}s"
  rps_b+=("$(calc "$our_rps / $their_rps")") p99_b+=("$(calc "$our_p99 / $their_p99")")
  rps_f+=("$(calc "$our_rps / $floor_rps")") p99_f+=("$(calc "$our_p99 / $floor_p99")")
done
echo "ratio server_rps_vs_bwipjs $(median "${rps_b[@]}")"
echo "ratio server_p99_vs_bwipjs $(median "${p99_b[@]}")"
echo "ratio server_rps_vs_floor $(median "${rps_f[@]}")"
echo "ratio server_p99_vs_floor $(median "${p99_f[@]}")"

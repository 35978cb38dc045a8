#!/usr/bin/env bash
# Benchmark of the web build: what the page downloads (raw and gzipped), the
# time from navigation to the first frame in headless Chromium (cold, a
# browser context each run), on the local network and on a slow one (4 Mbit/s,
# 80 ms away), and a click (or a finger's tap) to the next frame in the page.
# The site (build-web/site/) is served by scripts/serve.py, gzipped where it
# can.
# usage: bench/web.sh [RUNS]     (default 5; CLICKS=N clicks, default 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
clicks=${CLICKS:-60}
"$root/scripts/deps.sh" --tests
"$root/scripts/web.sh" --build >/dev/null
web=$root/build-web/site

work=$(mktemp -d)
server=""
cleanup() {
  [[ -n "$server" ]] && kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Bytes of a group of files, raw and gzipped (-9, as a web server would
# compress them ahead).
sizes() {
  local raw=0 gz=0 f
  for f in "$@"; do
    raw=$((raw + $(stat -c %s "$f")))
    gz=$((gz + $(gzip -9c "$f" | wc -c)))
  done
  echo "$raw $gz"
}
kb() { awk -v b="$1" 'BEGIN { printf "%.0f KB", b / 1024 }'; }

python3 -u "$root/scripts/serve.py" "$web" 0 >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$work/server.log")
  [[ -n "$port" ]] && break
  sleep 0.1
done
[[ -n "$port" ]] || { echo "bench: the HTTP server did not start" >&2; exit 1; }
node "$root/bench/web.js" "http://127.0.0.1:$port/?lang=cs" "$runs" "$clicks" >"$work/times"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
p99() { sort -g | awk '{ v[NR] = $1 } END { i = int(NR * 0.99 + 0.999); print v[(i > NR) ? NR : i] }'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v < t) ? "ok" : "MISSED" }'; }
row() { printf '| %-52s | %10s | %10s | %10s | %-6s |\n' "$@"; }

echo
echo "Pomstalka in the browser: $runs loads, $clicks clicks, headless Chromium, $(nproc) cores"
echo
row "measure" "raw" "gzip" "target" ""
printf '|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..54})" "$(printf -- '-%.0s' {1..12})" \
  "$(printf -- '-%.0s' {1..12})" "$(printf -- '-%.0s' {1..12})" "--------"
read -r wr wg < <(sizes "$web/pomstalka.wasm")
read -r jr jg < <(sizes "$web/pomstalka.js" "$web/page.js" "$web/index.html")
code=$((wg + jg))
row "download: pomstalka.wasm" "$(kb "$wr")" "$(kb "$wg")" "" ""
row "download: pomstalka.js, page.js, index.html" "$(kb "$jr")" "$(kb "$jg")" "" ""
row "download: wasm and js together" "$(kb $((wr + jr)))" "$(kb "$code")" "< 1024 KB" "$(verdict "$code" 1048576)"
mapfile -t pictures < <(find "$web/assets/pictures" -type f ! -name "*.gz")
read -r pr pg < <(sizes "${pictures[@]}")
row "download: pictures (${#pictures[@]}, fetched ahead of scenes)" "$(kb "$pr")" "$(kb "$pg")" "" ""
read -r sr sg < <(sizes "$web"/assets/sounds/*.wav)
row "download: sounds ($(ls "$web"/assets/sounds/*.wav | wc -l), fetched when played)" "$(kb "$sr")" "$(kb "$sg")" "" ""
read -r fr fg < <(sizes "$web"/fonts/*.ttf)
row "download: font (Liberation Sans regular and bold)" "$(kb "$fr")" "$(kb "$fg")" "" ""
ff=$(awk '$1 == "first-frame" { print $2 }' "$work/times" | median)
row "navigation to the first frame: median of $runs" "$ff ms" "" "< 1000 ms" "$(verdict "$ff" 1000)"
fs=$(awk '$1 == "first-frame-slow" { print $2 }' "$work/times" | median)
row "the same at 4 Mbit/s, 80 ms: median of $runs" "$fs ms" "" "< 2500 ms" "$(verdict "$fs" 2500)"
cm=$(awk '$1 == "click" { print $2 }' "$work/times" | median)
cp=$(awk '$1 == "click" { print $2 }' "$work/times" | p99)
row "click to frame in the page: median" "$cm ms" "" "< 16.7 ms" "$(verdict "$cm" 16.7)"
row "click to frame in the page: 99th percentile" "$cp ms" "" "< 16.7 ms" "$(verdict "$cp" 16.7)"
tm=$(awk '$1 == "tap" { print $2 }' "$work/times" | median)
tp=$(awk '$1 == "tap" { print $2 }' "$work/times" | p99)
row "tap-to-frame in the page: median" "$tm ms" "" "< 16.7 ms" "$(verdict "$tm" 16.7)"
row "tap-to-frame in the page: 99th percentile" "$tp ms" "" "< 16.7 ms" "$(verdict "$tp" 16.7)"

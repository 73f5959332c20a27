#!/usr/bin/env bash
# What the enhanced picture costs against the show's own 640 x 480 frames:
# three vorexbench runs, one after another, then one table. Each run times
# its second way in turns with 640 x 480 frames, so every ratio is of one
# run under one load:
#   the enhanced picture at 1440x1080, 4 samples;
#   the same without multisampling;
#   the original picture as the full-screen window shows it on 1920x1080.
# With --capture, also vorexcap at 3840x2160 over the show's first 20
# seconds (no frames to catch up before them), supersampled 2 (its default)
# and 1: frames per second, the video's bytes, and the whole 202 s show
# extrapolated from them.
#
#   bash bench/enhanced_figures.sh [BUILD] [--capture]     (BUILD: default build)
#   FRAMES=N   frames per part and way (default 100)
#
# Needs the build's vorexbench (and vorexcap) and its data set; takes tens
# of minutes (the capture about an hour): run it on an otherwise idle machine.
set -u
build=build
capture=0
for arg in "$@"; do
  case "$arg" in
  --capture) capture=1 ;;
  -*) echo "usage: enhanced_figures.sh [BUILD] [--capture]" >&2; exit 2 ;;
  *) build=$arg ;;
  esac
done
bench="$build/bench/vorexbench"
cap="$build/tools/capture/vorexcap"
data="$build/data"
frames=${FRAMES:-100}
[ -x "$bench" ] || { echo "no $bench: build the vorexbench target" >&2; exit 1; }
[ -f "$data/data.txt" ] || { echo "no data set in $data: build the vorexdata_set target" >&2; exit 1; }
[ "$capture" -eq 0 ] || [ -x "$cap" ] || { echo "no $cap: build the vorexcap target" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

load() { cut -d' ' -f1-3 /proc/loadavg; }

run() {
  local name=$1
  shift
  echo "vorexbench $* --frames $frames (load $(load))" >&2
  "$bench" --csv --frames "$frames" --data "$data" "$@" > "$out/$name.csv" || exit 1
}
run msaa4 --picture enhanced --samples 4
run msaa0 --picture enhanced --samples 0
run full --size 1920x1080

echo "Median frame time in ms: 640x480, the show's own frames; 4 smp and no MSAA, the enhanced"
echo "picture at 1440x1080 with 4 samples and without multisampling; 1920x1080, the original picture"
echo "as the full-screen window shows it there. x: over the same run's 640x480 median; /px: x over"
echo "the pixel ratio 5.06 (1440x1080 over 640x480), 1.00 being a frame that costs its pixels."
echo
awk -F, '
  FNR == 1 { run++; next }
  /^#/ { summary[run] = $0; next }
  {
    part = $1
    sub(/@.*/, "", part)
    way = $1 ~ /@/ ? 2 : 1
    ms[run, part, way] = $2
    if (run == 1 && way == 1) order[++parts] = part
  }
  function ratio(r, p) { return ms[r, p, 1] > 0 ? ms[r, p, 2] / ms[r, p, 1] : 0 }
  END {
    pixels = 1440 * 1080 / (640 * 480)
    printf "| %-16s | %7s | %7s | %5s | %4s | %7s | %5s | %4s | %9s | %5s |\n", "part", "640x480", "4 smp", "x",
      "/px", "no MSAA", "x", "/px", "1920x1080", "x"
    print "|------------------|--------:|--------:|------:|-----:|--------:|------:|-----:|----------:|------:|"
    for (i = 1; i <= parts; ++i) {
      p = order[i]
      printf "| %-16s | %7.2f | %7.1f | %5.1f | %4.2f | %7.1f | %5.1f | %4.2f | %9.1f | %5.1f |\n", p, ms[1, p, 1],
        ms[1, p, 2], ratio(1, p), ratio(1, p) / pixels, ms[2, p, 2], ratio(2, p), ratio(2, p) / pixels,
        ms[3, p, 2], ratio(3, p)
    }
    printf "| %-16s | %7s | %7.1f | %5s | %4s | %7.1f | %5s | %4s | %9.1f | %5s |\n", "resolve, scaling", "",
      ms[1, "present", 2], "", "", ms[2, "present", 2], "", "", ms[3, "present", 2], ""
    print ""
    split("enhanced, 4 samples|enhanced, no MSAA|full screen 1920x1080", names, "|")
    for (r = 1; r <= 3; ++r) printf "%s: %s\n", names[r], summary[r]
  }' "$out/msaa4.csv" "$out/msaa0.csv" "$out/full.csv"

[ "$capture" -eq 1 ] || exit 0

# The capture: 20 s from the start, so no frame is rendered unwritten; the
# whole show is 202 s at 60 frames a second, 12120 frames.
echo
echo "vorexcap --size 3840x2160 --from 0 --to 20 (1200 frames), whole show extrapolated (12120 frames, 202 s):"
for supersample in 2 1; do
  echo "vorexcap --supersample $supersample (load $(load))" >&2
  video="$out/capture$supersample.mp4"
  start=$(date +%s.%N)
  "$cap" --size 3840x2160 --supersample "$supersample" --from 0 --to 20 --data "$data" --out "$video" \
    2> "$out/capture$supersample.log" || { tail -n 3 "$out/capture$supersample.log" >&2; exit 1; }
  end=$(date +%s.%N)
  rate=$(grep -o 'captured at [0-9.]* frames per second' "$out/capture$supersample.log" | grep -o '[0-9.]*' | head -n 1)
  bytes=$(stat -c %s "$video")
  drawn=$(grep -o 'drawn at [0-9]*x[0-9]*' "$out/capture$supersample.log" | head -n 1)
  awk -v s="$supersample" -v rate="$rate" -v bytes="$bytes" -v start="$start" -v end="$end" -v drawn="$drawn" 'BEGIN {
    wall = end - start
    printf "  supersample %s (%s): %.2f frames per second, %.0f s in all, video %d bytes (%.1f MB);", s,
      drawn == "" ? "drawn at 2880x2160" : drawn, rate, wall, bytes, bytes / 1e6
    printf " whole show, extrapolated: %.0f min, %.0f MB\n", 12120 / rate / 60, bytes * 202 / 20 / 1e6
  }'
done

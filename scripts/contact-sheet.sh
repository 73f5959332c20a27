#!/usr/bin/env bash
# The README's picture of the show: a frame of each part of the timeline (as
# vorexdata --timeline lists them), drawn by vorexframes at 60 frames a
# second, laid out five a row by ffmpeg. Of the frames at 3/8, 1/2 and 5/8
# of a part the brightest is taken: the swarm flashes, and a black frame
# shows nothing of it.
#   bash scripts/contact-sheet.sh [BUILD] [OUT]   (default build, docs/pictures/show-contact-sheet.png)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
out="${2:-$here/docs/pictures/show-contact-sheet.png}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fps=60
across=5

candidates=()
while read -r _ start end; do
  candidates+=("$(awk -v s="$start" -v e="$end" -v f="$fps" \
    'BEGIN { for (i = 3; i <= 5; ++i) printf "%d%s", (s + (e - s) * i / 8) * f, i < 5 ? " " : "" }')")
done < <("$build/tools/datagen/vorexdata" --timeline)
list=$(echo "${candidates[*]}" | tr ' ' ,)
(cd "$build/data" && "$build/tools/frames/vorexframes" --host offscreen --fps "$fps" --frames "$list" \
  --out "$work/frame-" > "$work/frames.log")
frames=()
for part in "${candidates[@]}"; do
  # shellcheck disable=SC2086 # the part's candidates are words
  frames+=("$(cd "$work" && python3 -c '
import sys
print(max(sys.argv[1:], key=lambda f: sum(open("frame-%s.rgb" % f, "rb").read())))' $part)")
done
list=$(IFS=,; echo "${frames[*]}")

inputs=()
for frame in "${frames[@]}"; do
  inputs+=(-f rawvideo -pix_fmt rgb24 -s 640x480 -i "$work/frame-$frame.rgb")
done
rows=$(((${#frames[@]} + across - 1) / across))
# Each frame a quarter of its size in each direction, a thin dark seam
# between them; a last row that is not full stays black.
ffmpeg -v error -y "${inputs[@]}" -filter_complex \
  "$(for i in "${!frames[@]}"; do printf '[%d]scale=160:120:flags=area[s%d];' "$i" "$i"; done)$(
    for i in "${!frames[@]}"; do printf '[s%d]' "$i"; done)concat=n=${#frames[@]}:v=1:a=0,tile=${across}x${rows}:padding=4:margin=4:color=0x101010" \
  -frames:v 1 "$out"
echo "$out: ${#frames[@]} frames ($list at $fps frames a second)"

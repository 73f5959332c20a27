#!/usr/bin/env bash
# The show against the general flash threshold of broadcast and web
# accessibility guidelines: vorexcap renders it small (80x60 by default,
# the show drawn at 160x120 and averaged down) into PNG frames at 30 fps,
# then flash_measure.py follows the relative luminance of every
# quarter-sized window of the picture and reports each second with more than
# 3 flashes, the worst count, and PASS or FAIL.
#
#   bash bench/flash_check.sh [BUILD] [--calm] [--fps N] [--size WxH] [--from S] [--to S]
#
# BUILD is the build folder (default build), with vorexcap and the data set.
# --calm measures the calmer picture. Exit status: 0 pass, 1 fail, 2 the
# check could not run. The whole show takes some 20 seconds of processor
# time for the capture and 10 for the measurement.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=build
fps=30
size=80x60
capture=()
while [ $# -gt 0 ]; do
  case "$1" in
  --calm) capture+=(--calm) ;;
  --fps) fps=$2; shift ;;
  --size) size=$2; shift ;;
  --from | --to) capture+=("$1" "$2"); shift ;;
  -*) echo "usage: flash_check.sh [BUILD] [--calm] [--fps N] [--size WxH] [--from S] [--to S]" >&2; exit 2 ;;
  *) build=$1 ;;
  esac
  shift
done
cap="$build/tools/capture/vorexcap"
data="$build/data"
[ -x "$cap" ] || { echo "flash_check: no $cap: build the vorexcap target" >&2; exit 2; }
[ -f "$data/data.txt" ] || { echo "flash_check: no data set in $data: build the vorexdata_set target" >&2; exit 2; }
command -v python3 > /dev/null || { echo "flash_check: python3 is needed" >&2; exit 2; }

frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
from=0
for ((i = 0; i < ${#capture[@]}; ++i)); do
  [ "${capture[i]}" = --from ] && from=${capture[i + 1]}
done

echo "flash_check: vorexcap --size $size --fps $fps ${capture[*]}" >&2
if ! "$cap" --size "$size" --fps "$fps" --png "$frames" --data "$data" "${capture[@]}" > "$frames/capture.log" 2>&1; then
  tail -5 "$frames/capture.log" >&2
  echo "flash_check: the capture failed" >&2
  exit 2
fi
python3 "$here/flash_measure.py" "$frames" --fps "$fps" --start "$from"

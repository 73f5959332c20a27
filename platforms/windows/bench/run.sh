#!/usr/bin/env bash
# The Windows build against the Linux one on this machine: vorexwin on Linux
# and vorexwin.exe (from the zip, unpacked) under Wine each run the whole
# show on a virtual X server of their own, one after the other, and every
# frame they put on their window is noted (swap_times.c, preloaded). Prints
# the frames per second in every part of the timeline, the time from launch
# to the first frame (demo time 0: the first frame follows the music's start
# within one 5 ms tick) and the zip's size.
#   bash platforms/windows/bench/run.sh [NATIVE_BUILD [WINDOWS_BUILD]]   (default build, build-win)
# Takes about seven minutes: the show lasts 202 seconds.
set -euo pipefail
here="$(cd "$(dirname "$0")/../../.." && pwd)"
native="$(cd "${1:-$here/build}" && pwd)"
win="$(cd "${2:-$here/build-win}" && pwd)"
zip=$(ls "$win"/vorex-*-win64.zip | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stretches of the show to count frames in, as the timeline has them:
# name, start and end in demo time, one a line.
parts="$("$native/tools/datagen/vorexdata" --timeline)"

gcc -O2 -shared -fPIC -o "$work/swap_times.so" "$here/platforms/windows/bench/swap_times.c" -ldl
(cd "$work" && unzip -q "$zip")
show="$(ls -d "$work"/vorex-*-win64)"
export WINEPREFIX="$win/wine-tests" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export SDL_AUDIODRIVER=dummy # Linux; Wine finds no sound device and falls back to it too

run() { # name folder command...
  local name="$1" folder="$2"
  shift 2
  echo "running $name for the whole show..." >&2
  (cd "$folder" && VOREX_SWAP_LOG="$work/$name.times" LD_PRELOAD="$work/swap_times.so" \
    bash "$here/tests/support/with_xvfb.sh" "$@") > "$work/$name.log" 2>&1
}
run linux "$native/data" "$native/vorexwin"
run wine "$show" wine cmd /c "set DISPLAY=&& vorexwin.exe"

# Frames per part: a frame belongs to the first part whose end it has not
# passed.
awk -v parts="$parts" '
  BEGIN {
    n = split(parts, line, "\n")
    for (i = 1; i <= n; i++) {
      split(line[i], field, " ")
      name[i] = field[1]
      end[i] = field[3]
    }
  }
  FNR == 1 { file++ }
  $2 == "start" { if (!(file in launch)) launch[file] = $1; next }
  $2 < 640 { next } # another window than the show
  {
    if (!(file in first)) first[file] = $1
    t = $1 - first[file]
    for (i = 1; i <= n && t > end[i]; i++) {}
    count[file, i]++
  }
  END {
    printf "%-16s %8s %8s %8s\n", "part", "from s", "Linux", "Wine"
    from = 0
    for (i = 1; i <= n; i++) {
      printf "%-16s %8.1f %8.1f %8.1f\n", name[i], from, count[1, i] / (end[i] - from), count[2, i] / (end[i] - from)
      total1 += count[1, i]; total2 += count[2, i]; from = end[i]
    }
    printf "%-16s %8s %8.1f %8.1f\n", "whole show", "", total1 / end[n], total2 / end[n]
    printf "launch to demo time 0: Linux %.2f s, Wine %.2f s\n", first[1] - launch[1], first[2] - launch[2]
  }' "$work/linux.times" "$work/wine.times"
echo "zip: $(basename "$zip"), $(stat -c %s "$zip") bytes"

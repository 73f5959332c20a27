#!/usr/bin/env bash
# vorexwin under valgrind's memcheck with the full data set: start-up (all
# pictures, the catalogue, the meshes, their textures and normals) and the
# first minute or so of the show (clock sped up sixfold: the clouds, the greeting
# words, the first fountain and the first models), then ESC; on a machine so
# busy that the show reaches its end first, that end. No invalid read
# or write, no use of an uninitialised value, no bad free in the project's
# own code. Mesa, X and SDL report things of their own; only errors with a
# frame in the program itself count. Release build only: a sanitizer build
# cannot run under valgrind.
set -u
bin="${VOREX_BINARY_DIR:?}"
source "${VOREX_SOURCE_DIR:?}/tests/support/waits.sh"
data="$bin/data"
program="$bin/vorexwin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if nm -D "$program" 2> /dev/null | grep -q '__asan_init\|__ubsan_handle'; then
  echo "skipped: $program is a sanitizer build"
  exit 0
fi
command -v valgrind > /dev/null || { echo "FAIL: valgrind is not installed"; exit 1; }
[ -f "$data/data.txt" ] || { echo "FAIL: no data set in $data"; exit 1; }

# One rasteriser thread: valgrind runs the threads one at a time anyway.
(cd "$data" && exec env LP_NUM_THREADS=0 timeout 600 faketime -f '+0 x6' \
  valgrind --xml=yes --xml-file="$work/memcheck.%p.xml" --error-limit=no --leak-check=no \
  --track-origins=yes "$program") > "$work/show.log" 2> "$work/show.err" &
pid=$!
window=$(timeout 300 xdotool search --sync --onlyvisible --name '^vorex$' 2> /dev/null | head -n 1)
if [ -z "$window" ]; then
  fail "no window titled vorex"
# The first frame reads the cloud picture: from then on the show runs.
elif ! wait_for 600 logged '^Loading TGA - cloud\.tga - ' "$work/show.log"; then
  fail "the show did not start within 600 s"
else
  # About a minute and a half of the show is run under the checker, unless
  # it reaches its end first (it then ends by itself with the same status).
  wait_end "$pid" 15
  xdotool key --window "$window" Escape 2> /dev/null
fi
if ! wait_end "$pid" 300; then
  fail "still running 300 s after ESC"
  kill "$pid"
fi
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "ended with status $status: $(head -c 2000 "$work/show.err")"
grep -q '^Building normals\.\.\.$' "$work/show.log" || fail "start-up did not build the models"
grep -q '^Loading TGA - cloud\.tga - .*OK!$' "$work/show.log" || fail "the show did not start"

# memcheck writes one XML file per process (libraries may fork helpers). An
# error counts when a frame of its stack lies in the program or in the
# project's sources.
reports=$(ls "$work"/memcheck.*.xml 2> /dev/null)
[ -n "$reports" ] || fail "valgrind wrote no report"
for report in $reports; do
  grep -q '</valgrindoutput>' "$report" || fail "unfinished report $(basename "$report")"
  awk -v program="$program" -v source="${VOREX_SOURCE_DIR:-/nonexistent}/" '
    /<error>/ { inside = 1; ours = 0; kind = ""; what = ""; frames = ""; next }
    inside && /<kind>/ { kind = $0; gsub(/ *<\/?kind>/, "", kind) }
    inside && /<what>/ && what == "" { what = $0; gsub(/ *<\/?what>/, "", what) }
    inside && /<fn>/ { fn = $0; gsub(/ *<\/?fn>/, "", fn); if (n++ < 8) frames = frames "\n    " fn }
    inside && /<obj>/ && index($0, "<obj>" program "</obj>") { ours = 1 }
    inside && /<dir>/ && index($0, "<dir>" source) { ours = 1 }
    /<\/error>/ {
      if (ours && kind !~ /^Leak_/) printf "%s: %s%s\n", kind, what, frames
      inside = 0; n = 0
    }
  ' "$report" > "$work/ours.txt"
  [ ! -s "$work/ours.txt" ] || fail "memcheck errors in the program: $(head -c 4000 "$work/ours.txt")"
done

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]

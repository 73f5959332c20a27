#!/usr/bin/env bash
# The whole timeline in one run of vorexwin: 202 s of demo time with the clock
# sped up tenfold. The program must end by itself with status 0, having read
# the two pictures the timeline loads on its way ("cloud.tga" when the show
# starts, "vball.tga" at 68 s) exactly once each, after the start-up pictures.
set -u
bin="${VOREX_BINARY_DIR:?}"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A 2 x 2, 32-bit uncompressed TGA of one colour (blue, green, red, alpha).
solid_tga() {
  printf '\0\0\2\0\0\0\0\0\0\0\0\0\2\0\2\0\40\0'
  for _ in 1 2 3 4; do printf "$1"; done
}

if [ -f "$bin/data/data.txt" ]; then
  run_dir="$bin/data" # the real data set: models, pictures and music
else
  run_dir="$logs/show" # only the timeline's own two pictures
  mkdir "$run_dir"
  solid_tga '\200\200\200\377' > "$run_dir/cloud.tga"
  solid_tga '\0\200\377\377' > "$run_dir/vball.tga"
fi
echo "running in $run_dir"

# The frame clock is std::chrono::steady_clock: faketime speeds up the
# monotonic clock as well as the wall clock.
(cd "$run_dir" && exec timeout 300 faketime -f '+0 x10' "$bin/vorexwin") > "$logs/show.log" 2> "$logs/show.err"
status=$?
[ "$status" -ne 124 ] || fail "the show did not end within 300 s of real time"
[ "$status" -eq 0 ] || fail "the show ended with status $status"
[ ! -s "$logs/show.err" ] || fail "standard error: $(head -c 300 "$logs/show.err")"

log="$logs/show.log"
count() { grep -c -- "$1" "$log"; }
[ "$(count 'Loading TGA - cloud.tga - ')" -eq 1 ] || fail "cloud.tga read $(count 'Loading TGA - cloud.tga - ') times"
[ "$(count 'Loading TGA - vball.tga - ')" -eq 1 ] || fail "vball.tga read $(count 'Loading TGA - vball.tga - ') times"
grep -q '^Loading TGA - cloud.tga - .*OK!$' "$log" || fail "cloud.tga was not loaded"
grep -q '^Loading TGA - vball.tga - .*OK!$' "$log" || fail "vball.tga was not loaded"

# Order: the 29 start-up pictures (the last is shout.tga), then the clouds,
# then the swarm's sprite.
shout_line=$(grep -n 'Loading TGA - shout.tga - ' "$log" | head -n 1 | cut -d: -f1)
cloud_line=$(grep -n 'Loading TGA - cloud.tga - ' "$log" | head -n 1 | cut -d: -f1)
vball_line=$(grep -n 'Loading TGA - vball.tga - ' "$log" | head -n 1 | cut -d: -f1)
if [ -n "$shout_line" ] && [ -n "$cloud_line" ] && [ -n "$vball_line" ]; then
  [ "$shout_line" -lt "$cloud_line" ] || fail "cloud.tga read before the start-up pictures ended"
  [ "$cloud_line" -lt "$vball_line" ] || fail "vball.tga read before cloud.tga"
else
  fail "missing picture lines (shout: ${shout_line:-none}, cloud: ${cloud_line:-none}, vball: ${vball_line:-none})"
fi

if [ "$failures" -ne 0 ]; then
  echo "--- log ---"
  head -c 4000 "$log"
fi
echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]

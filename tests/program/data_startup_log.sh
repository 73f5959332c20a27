#!/usr/bin/env bash
# The show started in the data folder that the build made: every file it
# reads is there and taken, so the start-up log has no missing or refused
# file, and the music loads.
set -u
bin="${VOREX_BINARY_DIR:?}"
data="$bin/data"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ -f "$data/data.txt" ] || { echo "FAIL: no data set in $data"; echo "0 passed, 1 failed"; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# The whole show with its clock sped up ten times; SDL's silent output stands
# in for a sound card, so that the music is really decoded.
( cd "$data" && SDL_AUDIODRIVER=dummy timeout 600 faketime -f '+0 x10' "$bin/vorexwin" > "$log" 2>&1 )
status=$?
[ "$status" -eq 0 ] || fail "vorexwin ended with status $status"

grep -q '^Adding \[vorexwav\.mp3\]\.\.\.(MP3 Stream)\.\.OK!\.\.$' "$log" || fail "the music did not load: $(grep Adding "$log")"
grep -q '^Playing MP3 [1-9]' "$log" || fail "the music did not play"
grep -q '^Loading DATA\.TXT - .* OK!$' "$log" || fail "data.txt not read"

pictures=$(grep -c '^Loading TGA - .* - OK!$' "$log")
# 22 words, 7 scene pictures, 7 mesh textures, the clouds
[ "$pictures" -ge 37 ] || fail "only $pictures pictures loaded"
meshes=$(grep -c '^Loading 3DS - .* - OK!$' "$log")
[ "$meshes" -eq 10 ] || fail "$meshes mesh files loaded, 10 expected"

bad=$(grep -E 'not found|refused|ERROR|Skipping|missing|dropped|not stored|ends after|cut to|more than|taken as|ignored' "$log")
[ -z "$bad" ] || fail "complaints in the log: $bad"
unfinished=$(grep '^Loading' "$log" | grep -v 'OK!$')
[ -z "$unfinished" ] || fail "loads that did not end with OK!: $unfinished"

[ "$failures" -eq 0 ] || { echo "--- log"; grep -v '^Xtensions' "$log"; }
echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# vorexbench --csv on a tiny data folder made here: it must run every part of
# the timeline and print one well-formed row per part, in time order, with
# nothing on standard error; bad options and a missing folder are refused.
set -u
bench="${1:?usage: smoke_test.sh path/to/vorexbench}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A 2 x 2 32-bit TGA, every pixel opaque white.
tga() {
  printf '\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x02\x00\x20\x28' > "$1"
  for _ in 1 2 3 4; do printf '\xff\xff\xff\xff' >> "$1"; done
}
data="$work/data"
mkdir -p "$data"
for name in cloud vball light3 light4 mibkelbo vorexm greetsc tolv shout txt_wel txt_hard; do
  tga "$data/$name.tga"
done
# One model of one mesh: an octahedron, so the mesh scenes draw something.
printf 'tiny.scr  the only model\n' > "$data/data.txt"
printf 'tiny.asc none 0 0 0 0 0 0\n' > "$data/tiny.scr"
{
  printf 'Named object: "x 0.30 0.30 0.30"\n'
  printf 'Tri-mesh, Vertices: 6     Faces: 8\n'
  printf 'Vertex list:\n'
  i=0
  for v in '200.00 0.00 0.00' '-200.00 0.00 0.00' '0.00 200.00 0.00' '0.00 -200.00 0.00' \
           '0.00 0.00 200.00' '0.00 0.00 -200.00'; do
    set -- $v
    printf 'Vertex %d:  X:%s     Y:%s     Z:%s\n' "$i" "$1" "$2" "$3"
    i=$((i + 1))
  done
  printf 'Face list:\n'
  i=0
  for f in '0 2 4' '2 1 4' '1 3 4' '3 0 4' '2 0 5' '1 2 5' '3 1 5' '0 3 5'; do
    set -- $f
    printf 'Face %d:    A:%s B:%s C:%s AB:1 BC:1 CA:1\n' "$i" "$1" "$2" "$3"
    i=$((i + 1))
  done
} > "$data/tiny.asc"

"$bench" --csv --frames 30 --data "$data" > "$work/out.csv" 2> "$work/err.txt"
status=$?
[ "$status" -eq 0 ] || fail "vorexbench ended with status $status: $(head -c 300 "$work/err.txt")"
[ ! -s "$work/err.txt" ] || fail "vorexbench wrote to standard error: $(head -c 300 "$work/err.txt")"

expected="scene1 greeting greeting_overlap scene2 scene3 scene4 scene5 scene6 scene7 scene8 scene9 scene10
scene11 scene12 scene13 scene14 scene15"
[ "$(head -n 1 "$work/out.csv")" = "name,median_ms,p99_ms,floor_ratio" ] || fail "first line is not the header"
names=$(grep -v '^#' "$work/out.csv" | tail -n +2 | cut -d, -f1 | tr '\n' ' ' | sed 's/ $//')
[ "$names" = "$(echo $expected)" ] || fail "rows are [$names], not one per part in time order"

# Every row: a name and three non-negative numbers, the 99th percentile not
# below the median, the floor ratio above 0 (every part costs something).
bad=$(grep -v '^#' "$work/out.csv" | tail -n +2 | awk -F, '
  function number(s) { return s ~ /^[0-9]+(\.[0-9]+)?$/ }
  NF != 4 || !number($2) || !number($3) || !number($4) || $3 + 0 < $2 + 0 || $2 + 0 <= 0 || $4 + 0 <= 0 { print }')
[ -z "$bad" ] || fail "malformed rows: $bad"

summary=$(grep '^#' "$work/out.csv")
echo "$summary" | grep -Eq '^# floor_ms=[0-9.]+ startup_ms=[0-9.]+ peak_rss_kb=[1-9][0-9]* load=' ||
  fail "summary line missing or malformed: $summary"
[ "$(grep -c '^#' "$work/out.csv")" -eq 1 ] || fail "more than one summary line"

# At a pace of one frame per 100 ms of demo time every part gets the frames
# its window holds: scene 8, (109, 116], gets 70, the first of which does its
# set-up; scene 15, (199, 202), gets 29, the first timed apart as well.
"$bench" --pace 100 --data "$data" > "$work/paced.txt" 2> "$work/paced-err.txt"
status=$?
[ "$status" -eq 0 ] || fail "vorexbench --pace 100 ended with status $status: $(head -c 300 "$work/paced-err.txt")"
grep -q "one frame every 100 ms of demo time" "$work/paced.txt" || fail "--pace 100 does not say its pace"
frames_of() { awk -v part="$1" '$1 == part { print $2 }' "$work/paced.txt"; }
[ "$(frames_of scene8)" = 69 ] || fail "scene8 timed [$(frames_of scene8)] frames at 100 ms, not 69"
[ "$(frames_of scene15)" = 28 ] || fail "scene15 timed [$(frames_of scene15)] frames at 100 ms, not 28"
[ "$(frames_of scene1)" = 135 ] || fail "scene1 timed [$(frames_of scene1)] frames at 100 ms, not 135"

# --size: every part timed both ways in one run, NAME then NAME@WxH, and the
# scaling step on its own row; each way gets the frames asked for.
"$bench" --csv --frames 30 --size 1024x768 --data "$data" > "$work/size.csv" 2> "$work/size-err.txt"
status=$?
[ "$status" -eq 0 ] || fail "vorexbench --size ended with status $status: $(head -c 300 "$work/size-err.txt")"
sized=""
for part in $expected; do sized="$sized $part $part@1024x768"; done
names=$(grep -v '^#' "$work/size.csv" | tail -n +2 | cut -d, -f1 | tr '\n' ' ' | sed 's/ $//')
[ "$names" = "$(echo $sized present@1024x768)" ] || fail "--size rows are [$names]"
bad=$(grep -v '^#' "$work/size.csv" | tail -n +2 | awk -F, 'NF != 4 || $2 + 0 <= 0 || $3 + 0 < $2 + 0 { print }')
[ -z "$bad" ] || fail "malformed --size rows: $bad"
"$bench" --frames 30 --size 1024x768 --data "$data" > "$work/size.txt" 2>&1
both=$(awk '$1 == "scene3" { print $2 }' "$work/size.txt" | tr '\n' ' ')
[ "$both" = "29 30 " ] || fail "scene3 timed [$both] frames each way, not 29 (after its set-up) and 30"
"$bench" --size 320x200 > /dev/null 2>&1
[ $? -eq 2 ] || fail "--size smaller than the show was not refused with status 2"
"$bench" --size 1920 > /dev/null 2>&1
[ $? -eq 2 ] || fail "--size without a height was not refused with status 2"

# --picture enhanced: the second way is the enhanced picture, its rows
# NAME@WxH-enhanced and the resolve as present@WxH-enhanced (at 640x480, the
# cheapest display, the framebuffer is the show's own size). The summary
# names the framebuffer's samples: "none" would mean the presenter found no
# framebuffer calls.
"$bench" --csv --frames 30 --picture enhanced --size 640x480 --data "$data" > "$work/enh.csv" 2> "$work/enh-err.txt"
status=$?
[ "$status" -eq 0 ] || fail "vorexbench --picture enhanced ended with status $status: $(head -c 300 "$work/enh-err.txt")"
[ ! -s "$work/enh-err.txt" ] || fail "--picture enhanced wrote to standard error: $(head -c 300 "$work/enh-err.txt")"
enhanced=""
for part in $expected; do enhanced="$enhanced $part $part@640x480-enhanced"; done
names=$(grep -v '^#' "$work/enh.csv" | tail -n +2 | cut -d, -f1 | tr '\n' ' ' | sed 's/ $//')
[ "$names" = "$(echo $enhanced present@640x480-enhanced)" ] || fail "--picture enhanced rows are [$names]"
bad=$(grep -v '^#' "$work/enh.csv" | tail -n +2 | awk -F, 'NF != 4 || $2 + 0 <= 0 || $3 + 0 < $2 + 0 { print }')
[ -z "$bad" ] || fail "malformed --picture enhanced rows: $bad"
grep '^#' "$work/enh.csv" | grep -Eq ' samples=[0-9]+ switch_ms=[0-9.]+$' ||
  fail "--picture enhanced drew without its framebuffer: $(grep '^#' "$work/enh.csv")"
# Without --size the display is 1440x1080; --samples 0 gives a framebuffer
# without multisampling. A frame a second keeps the run short.
"$bench" --pace 1000 --picture enhanced --samples 0 --data "$data" > "$work/enh.txt" 2>&1
grep -q 'enhanced picture on a 1440x1080 display: the scenes drawn at 1440x1080' "$work/enh.txt" ||
  fail "--picture enhanced without --size did not draw at 1440x1080"
grep -q 'into a framebuffer without multisampling' "$work/enh.txt" ||
  fail "--samples 0 did not give a framebuffer without multisampling"
"$bench" --samples 4 > /dev/null 2>&1
[ $? -eq 2 ] || fail "--samples without --picture enhanced was not refused with status 2"
"$bench" --picture enhanced --samples 99 > /dev/null 2>&1
[ $? -eq 2 ] || fail "--samples 99 was not refused with status 2"
"$bench" --picture bogus > /dev/null 2>&1
[ $? -eq 2 ] || fail "--picture bogus was not refused with status 2"
"$bench" --startup --picture enhanced > /dev/null 2>&1
[ $? -eq 2 ] || fail "--startup with --picture was not refused with status 2"

# Refusals: an unknown option, a bad count and a folder that is not there.
"$bench" --frames 3 > /dev/null 2>&1
[ $? -eq 2 ] || fail "--frames 3 was not refused with status 2"
"$bench" --pace 0 > /dev/null 2>&1
[ $? -eq 2 ] || fail "--pace 0 was not refused with status 2"
"$bench" --pace 5 --frames 30 > /dev/null 2>&1
[ $? -eq 2 ] || fail "--pace with --frames was not refused with status 2"
"$bench" --fast > /dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown option was not refused with status 2"
"$bench" --csv --data "$work/missing" > "$work/missing.csv" 2>&1
[ $? -ne 0 ] || fail "a missing data folder was not refused"
grep -q '^name,' "$work/missing.csv" && fail "rows printed for a missing data folder"

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]

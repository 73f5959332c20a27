#!/usr/bin/env bash
# vorexwin started from a folder without the data (a console elsewhere, a
# shortcut) reads the data from its own folder, or from data/ beside it: the
# log's first line names that folder, and the rest of the start-up log is
# the log of a run started in the data folder. The program is found by the
# file it is, not by the name it was started through: a link to it elsewhere
# leads to the data beside the file. With no data beside the program either,
# it stays in its folder and logs the files as missing, as it always has.
set -u
bin="${VOREX_BINARY_DIR:?}"
source "${VOREX_SOURCE_DIR:?}/tests/support/waits.sh"
# Named as the kernel names the program's file: without links.
work=$(cd "$(mktemp -d)" && pwd -P)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_AUDIODRIVER=dummy

[ -f "$bin/data/data.txt" ] || { echo "FAIL: no data set in $bin/data"; echo "0 passed, 1 failed"; exit 1; }

# The layouts: the program with data/ beside it, the program among the data
# files (as the Windows zip has them), a link elsewhere to the first one,
# and the program alone.
mkdir "$work/show" "$work/flat" "$work/alone" "$work/elsewhere" "$work/links"
cp "$bin/vorexwin" "$work/show/" && ln -s "$bin/data" "$work/show/data"
cp "$bin/vorexwin" "$work/flat/" && ln -s "$bin/data"/* "$work/flat/"
cp "$bin/vorexwin" "$work/alone/"
ln -s "$work/show/vorexwin" "$work/links/vorexwin"

# start NAME FOLDER COMMAND...: the command run in FOLDER until its music
# starts (the start-up log is complete then), then ended by SIGINT; the log
# in $work/NAME.log.
start() {
  local name="$1" folder="$2"
  shift 2
  # Started as a job of a shell whose SIGINT is not ignored, as from a
  # terminal (a background job of a script would start with it ignored).
  (cd "$folder" && trap - INT && exec "$@") > "$work/$name.log" 2> "$work/$name.err" &
  local pid=$!
  pids+=("$pid")
  wait_for 300 logged '^Playing MP3' "$work/$name.log" || fail "$name: the show never started"
  kill -INT "$pid" 2> /dev/null
  wait "$pid"
  local status=$?
  [ "$status" -eq 130 ] || fail "$name: ended with status $status, not by SIGINT (130)"
  [ ! -s "$work/$name.err" ] || fail "$name: standard error: $(head -c 300 "$work/$name.err")"
}

# The start-up log: up to the music's start.
startup() { sed '/^Playing MP3/q' "$1"; }

start normal "$bin/data" "$bin/vorexwin"
grep -q '^Data folder' "$work/normal.log" && fail "normal: started in the data folder, it names a data folder"
grep -q -E 'not found|refused' "$work/normal.log" && fail "normal: files missing in $bin/data"

# NAME|FOLDER STARTED IN|COMMAND|FIRST LINE
while IFS='|' read -r name folder command first; do
  start "$name" "$folder" env PATH="$work/flat:$PATH" "$command"
  [ "$(head -n 1 "$work/$name.log")" = "$first" ] ||
    fail "$name: first line '$(head -n 1 "$work/$name.log")', not '$first'"
  [ "$(startup "$work/$name.log" | sed 1d)" = "$(startup "$work/normal.log")" ] ||
    fail "$name: the rest of the log is not the normal run's: $(diff <(startup "$work/normal.log") \
      <(startup "$work/$name.log" | sed 1d) | head -n 10)"
done << EOF
data-beside|$work/elsewhere|../show/vorexwin|Data folder: $work/show/data
beside|$work/elsewhere|vorexwin|Data folder: $work/flat
through-a-link|$work/elsewhere|$work/links/vorexwin|Data folder: $work/show/data
data-beside-from-its-folder|$work/show|./vorexwin|Data folder: $work/show/data
EOF

# No data anywhere: the log is that of a run with its files missing,
# without a word about folders.
start alone "$work/elsewhere" "$work/alone/vorexwin"
grep -q 'folder' "$work/alone.log" && fail "alone: the log names a folder: $(grep folder "$work/alone.log")"
grep -q '^Loading DATA\.TXT - file not found$' "$work/alone.log" ||
  fail "alone: data.txt was found: $(grep DATA.TXT "$work/alone.log")"
# Every picture the normal run read before the models (whose textures the
# models name) is looked for and missing.
read_pictures=$(sed '/^Loading DATA\.TXT/q' "$work/normal.log" | sed -n 's/^Loading TGA - \([^ ]*\) - .*OK!$/\1/p')
[ -n "$read_pictures" ] || fail "normal: no picture read at start-up"
for picture in $read_pictures; do
  grep -q -x -F "Loading TGA - $picture - file not found" "$work/alone.log" || fail "alone: $picture not missing"
done

[ "$failures" -eq 0 ] || for name in normal data-beside alone; do
  echo "--- $name log"
  grep -v '^Xtensions' "$work/$name.log" | head -n 60
done
echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]

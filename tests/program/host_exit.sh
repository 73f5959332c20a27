#!/usr/bin/env bash
# Both programs open their display, print the context report, run the frame
# cycle and end with status 0: by themselves at 202 s (clock sped up with
# faketime), and on ESC (sent with xdotool).
set -u
bin="${VOREX_BINARY_DIR:?}"
source "${VOREX_SOURCE_DIR:?}/tests/support/waits.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" # a folder without data: the programs take the data set in data/ beside them
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for program in vorexwin vorex; do
  # 202 s of demo time in about 4 s; the timeout only stops a show that
  # never ends (status 124), generously, as a busy machine starts slowly.
  start=$SECONDS
  timeout 600 faketime -f '+0 x50' "$bin/$program" > "$program-end.log" 2> "$program-end.err"
  status=$?
  echo "$program: the end of the show after $((SECONDS - start)) s"
  [ "$status" -ne 124 ] || fail "$program did not end by itself"
  [ "$status" -eq 0 ] || fail "$program ended at the end of the show with status $status"
  [ ! -s "$program-end.err" ] || fail "$program wrote to standard error: $(head -c 300 "$program-end.err")"
  grep -q '^GLUT Init\.\.OK!$' "$program-end.log" || fail "$program printed no context report"
  grep -q '^Texture   - \([0-9]*\)x\1$' "$program-end.log" || fail "$program texture line"

  # ESC: the window must be up and the frame cycle running first.
  "$bin/$program" > "$program-esc.log" 2> "$program-esc.err" &
  pid=$!
  window=$(timeout 300 xdotool search --sync --onlyvisible --name '^vorex$' | head -n 1)
  if [ -z "$window" ]; then
    fail "$program: no window titled vorex"
    kill "$pid" 2>/dev/null
  else
    # The frame cycle follows the music's start line (the music is missing
    # here: "Playing MP3 0").
    wait_for 300 logged '^Playing MP3' "$program-esc.log" || fail "$program never started its show"
    running "$pid" || fail "$program ended before ESC"
    xdotool key --window "$window" Escape
    if ! wait_end "$pid" 60; then
      fail "$program still running 60 s after ESC"
      kill -9 "$pid"
    fi
  fi
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || fail "$program ended on ESC with status $status"
  [ ! -s "$program-esc.err" ] || fail "$program wrote to standard error on ESC run"
done

grep -q '^GLUT Init' vorex-end.log || fail "vorex log has no context report"
grep -q 'Game mode' vorexwin-end.log && fail "vorexwin must not try game mode"

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]

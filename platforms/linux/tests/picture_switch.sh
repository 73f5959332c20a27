#!/usr/bin/env bash
# The key E while vorex runs full screen on a 1280 x 1024 display, where the
# original picture is the show exactly doubled (1280 x 960, every show pixel
# a 2 x 2 square of screen pixels) and the enhanced picture is drawn at
# 1280 x 960 itself (no such squares): E switches to the enhanced picture,
# which reads the larger pictures the first time, and E again switches back
# to the squares. With --picture enhanced the show starts enhanced, with
# black bars and the picture reaching them. ESC ends every run with status 0.
set -u
bin="${VOREX_BINARY_DIR:?}"
source "${VOREX_SOURCE_DIR:?}/tests/support/waits.sh"
work=$(mktemp -d)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy
cd "$bin/data" || exit 1

read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ { split($2, s, "x"); print s[1], s[2] }')
[ "$screen_width" = 1280 ] && [ "$screen_height" = 1024 ] ||
  { echo "FAIL: the test's X server is ${screen_width}x$screen_height, not 1280x1024"; echo "0 passed, 1 failed"; exit 1; }
# The area: 1280 x 960, 32 rows of bar above and below.
area_top=32

# Pixels of a region of the last screenshot, one "R G B" line each.
region() {
  ffmpeg -v error -i "$work/screen.xwd" -vf "crop=$1" -f rawvideo -pix_fmt rgb24 - | od -An -v -tu1 -w3
}
lit() { awk '$1 || $2 || $3' | wc -l | tr -d ' '; }

# How many pixels of a 320 x 240 piece of the picture's middle differ from
# the top-left pixel of their 2 x 2 square (squares counted from the
# picture's corner); 0 for the original picture.
unsquare() {
  region "320:240:480:$((area_top + 360))" | awk '
    { pixel[NR - 1] = $0 }
    END {
      n = 0
      for (i = 0; i < NR; i++) {
        x = i % 320; y = int(i / 320)
        corner = (y - y % 2) * 320 + (x - x % 2)
        if (pixel[i] != pixel[corner]) n++
      }
      print n
    }'
}

screenshot() { xwd -root -silent > "$work/screen.xwd"; }
# The picture has something in its middle (the opening fades up from black).
something_shown() { screenshot && [ "$(region "320:240:480:$((area_top + 360))" | lit)" -gt 1000 ]; }
squares() { running "$pid" && screenshot && [ "$(unsquare)" = 0 ]; }
smooth() { running "$pid" && screenshot && [ "$(unsquare)" -gt 5000 ]; }

start() {
  local name=$1
  shift
  "$bin/vorex" "$@" > "$work/$name.log" 2> "$work/$name.err" &
  pid=$!
  window=$(timeout 300 xdotool search --sync --onlyvisible --name '^vorex$' | head -n 1)
  [ -n "$window" ] || { fail "$name: no window titled vorex"; return 1; }
  wait_for 300 something_shown || { fail "$name: nothing shown"; return 1; }
}

finish() {
  local name=$1
  if running "$pid"; then
    xdotool key --window "$window" Escape
    wait_end "$pid" 60 || { fail "$name: vorex still running 60 s after ESC"; kill -9 "$pid"; }
  else
    fail "$name: vorex ended before ESC"
  fi
  wait "$pid"
  local status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "$name: vorex ended with status $status"
  [ ! -s "$work/$name.err" ] || fail "$name: vorex wrote to standard error: $(head -c 300 "$work/$name.err")"
}

# --- the key ----------------------------------------------------------------
if start switch; then
  wait_for 120 squares || fail "switch: the original picture is not the show doubled"
  grep -q 'x4/' "$work/switch.log" && fail "switch: the original picture read the larger pictures"
  xdotool key --window "$window" e
  wait_for 120 smooth || fail "switch: E did not switch to the enhanced picture"
  if [ -d x4 ]; then
    wait_for 60 logged 'Loading TGA - x4/' "$work/switch.log" || fail "switch: E read no larger picture"
  fi
  xdotool key --window "$window" e
  wait_for 120 squares || fail "switch: E again did not switch back to the original picture"
  finish switch
fi

# --- the option -------------------------------------------------------------
if start enhanced --picture enhanced; then
  wait_for 120 smooth || fail "enhanced: --picture enhanced shows the original picture"
  [ "$(region "1280:$area_top:0:0" | lit)" = 0 ] || fail "enhanced: the bar above is not all black"
  [ "$(region "1280:$area_top:0:$((area_top + 960))" | lit)" = 0 ] || fail "enhanced: the bar below is not all black"
  finish enhanced
fi

# The start-up log is the original picture's up to the larger pictures.
startup() { sed '/^Playing MP3/q' "$work/$1.log" | grep -v 'x4/'; }
[ "$(startup switch)" = "$(startup enhanced)" ] ||
  fail "--picture enhanced changed the start-up log: $(diff <(startup switch) <(startup enhanced) | head -n 5)"

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]

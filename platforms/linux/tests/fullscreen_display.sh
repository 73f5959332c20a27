#!/usr/bin/env bash
# vorex on a 1920 x 1080 display where game mode cannot be had: it says so,
# its window covers the screen, the picture is the 640 x 480 show scaled to
# 1440 x 1080 in the middle with black bars left and right (a screenshot of
# the opening, whose dark blue fills the whole picture), and ESC ends it with
# status 0.
set -u
bin="${VOREX_BINARY_DIR:?}"
source "${VOREX_SOURCE_DIR:?}/tests/support/waits.sh"
work=$(mktemp -d)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A display of its own, 1920 x 1080, whatever server the test was given.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset +extension GLX \
  3>"$work/display" >/dev/null 2>&1 &
xpid=$!
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  kill "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
display=""
read -r -t 30 display < "$work/display"
[ -n "$display" ] || { echo "FAIL: the 1920x1080 X server did not start"; echo "0 passed, 1 failed"; exit 1; }
export DISPLAY=":$display"
export SDL_AUDIODRIVER=dummy

cd "$bin/data" || exit 1
"$bin/vorex" > "$work/vorex.log" 2> "$work/vorex.err" &
pid=$!
window=$(timeout 300 xdotool search --sync --onlyvisible --name '^vorex$' | head -n 1)
if [ -z "$window" ]; then
  fail "no window titled vorex"
else
  # Pixels of a region of the screenshot, one "R G B" line each.
  region() {
    ffmpeg -v error -i "$work/screen.xwd" -vf "crop=$1" -f rawvideo -pix_fmt rgb24 - | od -An -v -tu1 -w3
  }
  black() { awk '$1 == 0 && $2 == 0 && $3 == 0 { n++ } END { print n + 0 }'; }
  total() { wc -l | tr -d ' '; }
  # Start-up (the data set) ends before the first frame: screenshots until
  # one shows the opening, whose dark blue fills the picture's middle.
  opening_shown() {
    running "$pid" || return 0
    xwd -root -silent > "$work/screen.xwd" || return 1
    [ "$(region 2:2:959:539 | black)" = 0 ]
  }
  wait_for 300 opening_shown || fail "no frame of the opening on the screen"
  running "$pid" || fail "vorex ended by itself"

  grep -qx 'Game mode 640x480:16@72 not available - using a full-screen window' "$work/vorex.log" ||
    fail "no fallback line in the log"

  info=$(xwininfo -id "$window")
  field() { echo "$info" | awk -F: -v name="$1" '$1 ~ name { gsub(/ /, "", $2); print $2 }'; }
  [ "$(field 'Absolute upper-left X')" = 0 ] || fail "window x is $(field 'Absolute upper-left X'), not 0"
  [ "$(field 'Absolute upper-left Y')" = 0 ] || fail "window y is $(field 'Absolute upper-left Y'), not 0"
  [ "$(field 'Width')" = 1920 ] || fail "window width is $(field 'Width'), not 1920"
  [ "$(field 'Height')" = 1080 ] || fail "window height is $(field 'Height'), not 1080"

  # The bars: x 0 to 239 and 1680 to 1919, every pixel black.
  [ "$(region 240:1080:0:0 | awk '$1 || $2 || $3' | total)" = 0 ] || fail "the left bar is not all black"
  [ "$(region 240:1080:1680:0 | awk '$1 || $2 || $3' | total)" = 0 ] || fail "the right bar is not all black"
  # The picture reaches exactly to the bars: its first and last columns and
  # its top and bottom rows have no black pixel.
  for edge in 1:1080:240:0 1:1080:1679:0 1440:1:240:0 1440:1:240:1079; do
    [ "$(region "$edge" | total)" -gt 0 ] || fail "no pixels read at $edge"
    [ "$(region "$edge" | black)" = 0 ] || fail "black pixels on the picture's edge $edge"
  done

  xdotool key --window "$window" Escape
  wait_end "$pid" 60 || { fail "vorex still running 60 s after ESC"; kill -9 "$pid"; }
fi
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "vorex ended with status $status"
[ ! -s "$work/vorex.err" ] || fail "vorex wrote to standard error: $(head -c 300 "$work/vorex.err")"

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]

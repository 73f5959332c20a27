#!/usr/bin/env bash
# vorex on a 1920 x 1080 display where game mode cannot be had: it says so,
# its window covers the screen, and the picture (a screenshot of the
# opening, whose dark blue fills the whole picture) is the 640 x 480 show
# scaled evenly to 1440 x 1080 in the middle with black bars left and right;
# with --picture whole it is twice the show, 1280 x 960, with black bars all
# round. ESC ends it with status 0, and the choice changes nothing in the
# start-up log.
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

# Pixels of a region of the last screenshot, one "R G B" line each.
region() {
  ffmpeg -v error -i "$work/screen.xwd" -vf "crop=$1" -f rawvideo -pix_fmt rgb24 - | od -An -v -tu1 -w3
}
black() { awk '$1 == 0 && $2 == 0 && $3 == 0 { n++ } END { print n + 0 }'; }
lit() { awk '$1 || $2 || $3' | wc -l | tr -d ' '; }
total() { wc -l | tr -d ' '; }

# Start-up (the data set) ends before the first frame, and the opening's
# dark blue fades up from black: the frames nearest demo time 0 still show
# black between the clouds, at the picture's edges too. Screenshots until one
# whose middle has no black pixel at all: the opening, its blue filling the
# whole picture.
opening_shown() {
  running "$pid" || return 0
  xwd -root -silent > "$work/screen.xwd" || return 1
  [ "$(region 200:200:860:440 | black)" = 0 ]
}

# shows NAME LEFT TOP WIDTH HEIGHT [OPTION...]: vorex run with the options
# shows the picture at LEFT, TOP (from the top left), WIDTH x HEIGHT, every
# pixel outside it black and none on its edges; its log goes to NAME.log.
shows() {
  local name=$1 left=$2 top=$3 width=$4 height=$5
  shift 5
  local right=$((left + width)) bottom=$((top + height))
  "$bin/vorex" "$@" > "$work/$name.log" 2> "$work/$name.err" &
  pid=$!
  local window
  window=$(timeout 300 xdotool search --sync --onlyvisible --name '^vorex$' | head -n 1)
  if [ -z "$window" ]; then
    fail "$name: no window titled vorex"
    kill "$pid" 2>/dev/null
  else
    wait_for 300 opening_shown || fail "$name: no frame of the opening on the screen"
    running "$pid" || fail "$name: vorex ended by itself"

    grep -qx 'Game mode 640x480:16@72 not available - using a full-screen window' "$work/$name.log" ||
      fail "$name: no fallback line in the log"

    local info
    info=$(xwininfo -id "$window")
    field() { echo "$info" | awk -F: -v name="$1" '$1 ~ name { gsub(/ /, "", $2); print $2 }'; }
    [ "$(field 'Absolute upper-left X')" = 0 ] || fail "$name: window x is $(field 'Absolute upper-left X'), not 0"
    [ "$(field 'Absolute upper-left Y')" = 0 ] || fail "$name: window y is $(field 'Absolute upper-left Y'), not 0"
    [ "$(field 'Width')" = 1920 ] || fail "$name: window width is $(field 'Width'), not 1920"
    [ "$(field 'Height')" = 1080 ] || fail "$name: window height is $(field 'Height'), not 1080"

    # The bars, every pixel black: left and right of the picture, and above
    # and below it where it leaves room.
    [ "$(region "$left:1080:0:0" | lit)" = 0 ] || fail "$name: the left bar is not all black"
    [ "$(region "$((1920 - right)):1080:$right:0" | lit)" = 0 ] || fail "$name: the right bar is not all black"
    if [ "$top" -gt 0 ]; then
      [ "$(region "$width:$top:$left:0" | lit)" = 0 ] || fail "$name: the bar above is not all black"
      [ "$(region "$width:$((1080 - bottom)):$left:$bottom" | lit)" = 0 ] ||
        fail "$name: the bar below is not all black"
    fi
    # The picture reaches exactly to the bars: its first and last columns
    # and its top and bottom rows have no black pixel.
    local edge
    for edge in "1:$height:$left:$top" "1:$height:$((right - 1)):$top" "$width:1:$left:$top" \
      "$width:1:$left:$((bottom - 1))"; do
      [ "$(region "$edge" | total)" -gt 0 ] || fail "$name: no pixels read at $edge"
      [ "$(region "$edge" | black)" = 0 ] || fail "$name: black pixels on the picture's edge $edge"
    done

    xdotool key --window "$window" Escape
    wait_end "$pid" 60 || { fail "$name: vorex still running 60 s after ESC"; kill -9 "$pid"; }
  fi
  wait "$pid"
  local status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "$name: vorex ended with status $status"
  [ ! -s "$work/$name.err" ] || fail "$name: vorex wrote to standard error: $(head -c 300 "$work/$name.err")"
}

shows original 240 0 1440 1080
shows whole 320 60 1280 960 --picture whole

# The start-up log, up to the music's start, is the same whatever the choice.
startup() { sed '/^Playing MP3/q' "$work/$1.log"; }
grep -q '^Playing MP3' "$work/whole.log" || fail "the run with --picture whole never started its music"
[ "$(startup original)" = "$(startup whole)" ] ||
  fail "--picture whole changed the start-up log: $(diff <(startup original) <(startup whole) | head -n 5)"

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]

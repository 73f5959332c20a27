#!/usr/bin/env bash
# The player's keys in vorexwin, started from a folder of its own (the data
# comes from data/ beside the program, screenshots go to this folder):
# Space holds the picture; F12 writes a PNG equal to the window's picture;
# F11 goes to full screen, where the held picture is the same pixels doubled
# (1280 x 1024 display: a 1280 x 960 area), and Alt+Enter comes back to the
# window with the same picture; Space again runs on. --from and --loop work,
# and bad values end with a clear message and status 2.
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
cd "$work" || exit 1

# The overlay's corner (a box over the upper left after every control key)
# is left out of the comparisons: it is never part of the show's picture.
overlay_rows=40

# RGB bytes of a region of an image file, "W:H:X:Y".
pixels() { ffmpeg -v error -i "$1" -vf "crop=$2" -f rawvideo -pix_fmt rgb24 - | od -An -v -tu1 -w3; }
grab_window() { xwd -id "$window" -silent > "$work/$1.xwd"; }
window_size() { xdotool getwindowgeometry "$window" | awk '/Geometry:/ { print $2 }'; }

# The window's picture below the overlay's rows, grabbed twice, the same.
held() {
  grab_window a && grab_window b &&
    [ "$(pixels "$work/a.xwd" "640:$((480 - overlay_rows)):0:$overlay_rows" | md5sum)" = \
      "$(pixels "$work/b.xwd" "640:$((480 - overlay_rows)):0:$overlay_rows" | md5sum)" ]
}
moving() { ! held; }
screenshot_written() { ls "$work"/vorex-*.png > /dev/null 2>&1; }

start() {
  local name=$1
  shift
  "$bin/vorexwin" "$@" > "$work/$name.log" 2> "$work/$name.err" &
  pid=$!
  window=$(timeout 300 xdotool search --sync --onlyvisible --name '^vorex$' | head -n 1)
  [ -n "$window" ] || { fail "$name: no window titled vorex"; return 1; }
}

finish() {
  local name=$1
  if running "$pid"; then
    xdotool key --window "$window" Escape
    wait_end "$pid" 60 || { fail "$name: still running 60 s after ESC"; kill -9 "$pid"; }
  else
    fail "$name: ended before ESC"
  fi
  wait "$pid"
  local status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "$name: ended with status $status"
  [ ! -s "$work/$name.err" ] || fail "$name: wrote to standard error: $(head -c 300 "$work/$name.err")"
}

# --- pause, screenshot, full screen and back ---------------------------------
if start keys --from 60; then
  grep -q '^Data folder: ' "$work/keys.log" || fail "keys: the log does not name the data folder beside the program"
  wait_for 120 moving || fail "keys: the models at 60 s do not move"
  xdotool key --window "$window" space
  wait_for 120 held || fail "keys: Space does not hold the picture"
  xdotool key --window "$window" F12
  wait_for 60 screenshot_written || fail "keys: F12 wrote no PNG into the starting folder"
  shot=$(ls "$work"/vorex-*.png 2> /dev/null | head -n 1)
  if [ -n "$shot" ]; then
    # Named by the demo time of the held frame, which is past the start at 60.
    name=$(basename "$shot")
    [[ "$name" =~ ^vorex-([0-9]{3})\.[0-9]{3}s\.png$ ]] && [ "$((10#${BASH_REMATCH[1]}))" -ge 60 ] ||
      fail "keys: the screenshot is not named by its demo time: $name"
    grab_window window
    [ "$(pixels "$shot" "640:$((480 - overlay_rows)):0:$overlay_rows" | md5sum)" = \
      "$(pixels "$work/window.xwd" "640:$((480 - overlay_rows)):0:$overlay_rows" | md5sum)" ] ||
      fail "keys: the screenshot differs from the window's picture"
    size=$(ffprobe -v error -show_entries stream=width,height -of csv=p=0 "$shot")
    [ "$size" = "640,480" ] || fail "keys: the screenshot is $size, not 640,480"

    xdotool key --window "$window" F11
    full() { [ "$(window_size)" = "1280x1024" ] && grab_window full && [ -s "$work/full.xwd" ]; }
    # Every show pixel a 2 x 2 square in the 1280 x 960 area, 32 rows down.
    doubled() {
      full || return 1
      [ "$(pixels "$work/full.xwd" "1280:$((960 - 2 * overlay_rows)):0:$((32 + 2 * overlay_rows))" |
        awk 'NR % 2 == 1 && int((NR - 1) / 1280) % 2 == 0' | md5sum)" = \
        "$(pixels "$shot" "640:$((480 - overlay_rows)):0:$overlay_rows" | md5sum)" ]
    }
    wait_for 120 doubled || fail "keys: F11 does not show the held picture doubled on the full screen"
    xdotool key --window "$window" alt+Return
    windowed() { [ "$(window_size)" = "640x480" ] && held; }
    same_as_shot() {
      windowed && [ "$(pixels "$shot" "640:$((480 - overlay_rows)):0:$overlay_rows" | md5sum)" = \
        "$(pixels "$work/a.xwd" "640:$((480 - overlay_rows)):0:$overlay_rows" | md5sum)" ]
    }
    wait_for 120 same_as_shot || fail "keys: Alt+Enter does not come back to the window with the same picture"
  fi
  xdotool key --window "$window" space
  wait_for 120 moving || fail "keys: Space again does not run the show on"
  finish keys
fi

# --- --from near the end: the show ends by itself; with --loop it goes on ----
"$bin/vorexwin" --from 200 > "$work/end.log" 2>&1 &
pid=$!
wait_end "$pid" 120 || fail "--from 200: the show did not end by itself"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "--from 200: ended with status $status"

rm -f "$work"/vorex-*.png
if start loop --from 200 --loop; then
  # Screenshots tell the demo time: one from the first seconds of the show
  # again, taken while the program runs on, shows it looped.
  looped() {
    running "$pid" && xdotool key --window "$window" F12 &&
      ls "$work"/vorex-00[0-9].*.png > /dev/null 2>&1
  }
  wait_for 120 looped || fail "--loop: the show did not start again from its beginning"
  finish loop
fi

# --- bad values ----------------------------------------------------------------
for bad in "--from abc" "--from 300" "--from -1" "--loop=yes"; do
  # shellcheck disable=SC2086
  "$bin/vorexwin" $bad > "$work/bad.out" 2> "$work/bad.err"
  status=$?
  [ "$status" -eq 2 ] || fail "$bad: status $status, not 2"
  name=${bad%% *}; name=${name%%=*}
  grep -q -- "$name" "$work/bad.err" || fail "$bad: the message does not name the option: $(cat "$work/bad.err")"
  [ ! -s "$work/bad.out" ] || fail "$bad: wrote to standard output"
done

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]

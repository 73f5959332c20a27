#!/usr/bin/env bash
# The Windows zip's programs under Wine, each on a virtual X server of its
# own, against the Linux programs of the desktop build:
#   bash platforms/windows/tests/run.sh [NATIVE_BUILD [WINDOWS_BUILD]]   (default build, build-win)
# The zip (platforms/windows/build.sh) is unpacked into a scratch folder and the
# programs run from there, as a double-click runs them. Windows has no
# DISPLAY variable, and freeglut on Windows reads it as a display device:
# it is cleared for the Windows programs only (Wine itself needs it).
# Ends with the line "N passed, N failed".
set -u
here="$(cd "$(dirname "$0")/../../.." && pwd)"
native="$(cd "${1:-$here/build}" && pwd)"
win="$(cd "${2:-$here/build-win}" && pwd)"
work=$(mktemp -d)
passed=0
failed=0
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

fail_all() { echo "$1"; echo "0 passed, 1 failed"; exit 1; }
zip=$(ls "$win"/vorex-*-win64.zip 2> /dev/null | head -n 1)
[ -n "$zip" ] || fail_all "no zip in $win: run platforms/windows/build.sh"
[ -x "$native/vorexwin" ] && [ -x "$native/tools/frames/vorexframes" ] && [ -f "$native/data/data.txt" ] ||
  fail_all "vorexwin, vorexframes and the data set are not built in $native"

# A Wine prefix of the tests' own, made once and kept beside the build.
export WINEPREFIX="$win/wine-tests"
export WINEDEBUG=-all
# No Mono or Gecko to install, and no sound drivers: the programs meet a
# machine without a sound device (the host's ALSA would also talk on
# standard error for Wine).
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv,wineoss.drv=d"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  bash "$here/tests/support/with_xvfb.sh" sh -c 'wineboot -i && wineserver -w' > "$work/wineboot.log" 2>&1 ||
    fail_all "the Wine prefix could not be made: $(tail -c 1000 "$work/wineboot.log")"
fi

mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && unzip -q "$zip") || fail_all "the zip does not unpack"
show="$(ls -d "$work"/elsewhere/vorex-*-win64)"

# Counts a check; its status is the command's.
check() {
  local what="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAIL: $what"
    failed=$((failed + 1))
    return 1
  fi
}

# wait_for SECONDS COMMAND..., running, ended, logged: the waits every
# whole-program script shares, on wall-clock deadlines.
source "$here/tests/support/waits.sh"

# The music's start in a Windows program's log, looked for once. The line is
# printed just before demo time 0, so demo time 0 came after the last look
# that did not find it: that moment goes into music_before.
music_started() {
  local look=$EPOCHREALTIME
  logged '^Playing MP3' "$1" && return 0
  music_before=$look
  return 1
}
# Waits up to 120 s for the music's start.
wait_for_music() {
  music_before=$EPOCHREALTIME
  wait_for 120 music_started "$1"
}
# Seconds since music_before, to the millisecond.
since_music() { awk -v a="$music_before" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }'; }

# A private X server of the size given; sets DISPLAY and xpid.
start_x() {
  local fifo="$work/display"
  rm -f "$fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset +extension GLX 3> "$fifo" > /dev/null 2>&1 &
  xpid=$!
  pids+=("$xpid")
  local display=""
  read -r -t 30 display < "$fifo"
  [ -n "$display" ] || fail_all "the virtual X server did not start"
  export DISPLAY=":$display"
}

# Starts a Windows program of the unpacked zip in its folder, with the
# DISPLAY variable cleared for it, its log in $work/NAME.log; sets pid.
start_windows() {
  (cd "$show" && exec wine cmd /c "set DISPLAY=&& $1.exe") > "$work/$1.log" 2> "$work/$1.err" &
  pid=$!
  pids+=("$pid")
}

# Starts a Windows program as start_windows does and waits for its window
# and its music; sets window. Fails if either does not come.
open_show() {
  start_windows "$1"
  window=$(timeout 120 xdotool search --sync --onlyvisible --name '^vorex$' 2> /dev/null | head -n 1)
  check "$1.exe opens a window titled vorex" test -n "$window" || return
  check "$1.exe starts its music within 120 s" wait_for_music "$work/$1.log"
}

# The log up to the music's start, without the lines that tell of the
# machine (GL driver, sound devices, display modes) and without CR.
machine_lines='^(Vendor|Renderer|Version|Texture|Xtensions) +- |^Device [0-9]+: |^Game mode '
start_log() { tr -d '\r' < "$1" | sed '/^Playing MP3/q' | grep -Ev "$machine_lines"; }

# The show's frame that equals a captured 640 x 480 one (raw RGB, rows top
# down): vorexframes draws the show from its first frame on, and in the
# opening scene (up to 13.5 s) a frame depends only on the frames before it,
# not on its time. The timer asks for a frame at most every 5 ms, so within
# $2 seconds of demo time at most 200 a second were shown, and a few more
# that GLUT redisplays for its own reasons (showing, exposure); the search looks
# at the first frames first. Prints the number of frames before the
# matching one, or nothing.
matching_frame() {
  local capture="$1" most first=0 last n
  most=$(awk -v t="$2" 'BEGIN { printf "%d", t * 200 + 20 }')
  [ "$(stat -c %s "$capture")" -eq $((640 * 480 * 3)) ] || return
  for last in 199 599 1399 2699; do
    [ "$first" -le "$most" ] || break
    [ "$last" -le "$most" ] || last=$most
    rm -f "$work"/frame*.rgb
    "$native/tools/frames/vorexframes" --host offscreen --fps 1000 --frames "$(seq -s, "$first" "$last")" \
      --out "$work/frame" --data "$native/data" > /dev/null 2>&1 || return
    for ((n = first; n <= last; n++)); do
      if cmp -s "$capture" "$work/frame$n.rgb"; then
        rm -f "$work"/frame*.rgb
        echo "$n"
        return
      fi
    done
    first=$((last + 1))
  done
  rm -f "$work"/frame*.rgb
}

# A window's picture, or the whole screen's (-root), as raw RGB, rows top
# down.
capture() {
  xwd -silent "$@" > "$work/capture.xwd" && ffmpeg -v error -i "$work/capture.xwd" -f rawvideo -pix_fmt rgb24 -
}

# The program shows the Linux show's frame with as many frames before it,
# in the opening: $2 is a command that captures the show's 640 x 480 picture
# into $work/picture.rgb. A capture that comes before the first frame has
# reached the screen matches none, so up to three are taken, as long as less
# than 13 s have passed since the last look that did not find the music
# started.
check_opening_frame() {
  local program="$1" frame="" tries
  for tries in 1 2 3; do
    "$2"
    captured=$(since_music)
    awk -v t="$captured" 'BEGIN { exit !(t < 13) }' || break
    frame=$(matching_frame "$work/picture.rgb" "$captured")
    [ -z "$frame" ] || break
  done
  if [ -n "$frame" ]; then
    passed=$((passed + 1))
    echo "$program showed frame $frame, captured at most $captured s into the show"
  elif awk -v t="$captured" 'BEGIN { exit !(t < 13) }'; then
    echo "FAIL: $program shows no frame of the Linux show's opening"
    failed=$((failed + 1))
  else
    echo "FAIL: $program was captured up to $captured s into the show, maybe past the opening: the machine is too busy"
    failed=$((failed + 1))
  fi
}

# ESC on the program's window (none: it is stopped) ends it with status 0.
end_by_escape() {
  local program="$1" status
  if [ -n "$window" ]; then
    xdotool key --window "$window" Escape
    check "$program ends within 30 s of ESC" wait_for 30 ended "$pid"
  fi
  running "$pid" && kill "$pid"
  wait "$pid"
  status=$?
  check "$program ended with status 0, not $status" test "$status" -eq 0
}

# Ends the virtual X server once Wine's own processes (its desktop) have
# left it.
stop_x() {
  wineserver -w
  kill "$xpid" 2> /dev/null
  wait "$xpid" 2> /dev/null
}

# --- the Linux program's start-up log, with SDL's silent output as the
# Windows program gets it on a machine with no sound device; a stop signal
# ends it once the music has started
start_x 1280x1024
(cd "$native/data" && SDL_AUDIODRIVER=dummy exec "$native/vorexwin") > "$work/linux.log" 2>&1 &
pid=$!
pids+=("$pid")
wait_for 120 logged '^Playing MP3' "$work/linux.log" ||
  fail_all "the Linux program did not start: $(head -c 2000 "$work/linux.log")"
kill -INT "$pid"
wait "$pid"

# --- vorexwin.exe: the log, a frame of the opening, ESC
if open_show vorexwin; then
  window_picture() { capture -id "$window" > "$work/picture.rgb"; }
  window_picture
  check "the window is 640 x 480: $(stat -c %s "$work/picture.rgb") bytes captured" \
    test "$(stat -c %s "$work/picture.rgb")" -eq $((640 * 480 * 3))
  check_opening_frame vorexwin.exe window_picture
fi
end_by_escape vorexwin.exe
check "the start-up log is the Linux one, line for line: $(diff <(start_log "$work/linux.log") <(start_log "$work/vorexwin.log") | head -n 20)" \
  diff -q <(start_log "$work/linux.log") <(start_log "$work/vorexwin.log")
check "the log has Windows line ends" grep -q $'^Playing MP3 [0-9]*\r$' "$work/vorexwin.log"
bad=$(tr -d '\r' < "$work/vorexwin.log" | grep -E 'not found|refused|ERROR|Can.t play')
check "every file of the unpacked zip is read: $bad" test -z "$bad"
check "nothing on standard error: $(head -c 300 "$work/vorexwin.err")" test ! -s "$work/vorexwin.err"
stop_x

# --- closing the window as Windows closes it (Alt+F4) ends vorexwin.exe
# with status 0 too
start_x 1280x1024
if open_show vorexwin; then
  xdotool key --window "$window" alt+F4
  check "vorexwin.exe ends within 30 s of Alt+F4" wait_for 30 ended "$pid"
fi
running "$pid" && kill "$pid"
wait "$pid"
status=$?
check "vorexwin.exe, closed, ended with status 0, not $status" test "$status" -eq 0
stop_x

# --- vorex.exe on a 1920 x 1080 display, where Windows (Wine) cannot switch
# to 640 x 480: the full-screen window, the picture scaled to 1440 x 1080 in
# the middle, black bars left and right
start_x 1920x1080
if open_show vorex; then
  check "the fallback is in the log" grep -qx $'Game mode 640x480:16@72 not available - using a full-screen window\r' "$work/vorex.log"
  # Pixels of a region of the screen, one "R G B" line each.
  region() {
    ffmpeg -v error -f rawvideo -pix_fmt rgb24 -s 1920x1080 -i "$work/screen.rgb" -vf "crop=$1" \
      -f rawvideo -pix_fmt rgb24 - | od -An -v -tu1 -w3
  }
  lit() { awk '$1 || $2 || $3 { n++ } END { print n + 0 }'; }
  # Wine resizes the window's GL surface a moment after the window: the
  # first frames are drawn at the window's first size. A screen with both
  # bars black is the presented show.
  bars_black() {
    capture -root > "$work/screen.rgb" &&
      [ "$(region 240:1080:0:0 | lit)" = 0 ] && [ "$(region 240:1080:1680:0 | lit)" = 0 ]
  }
  check "black bars left and right within 30 s" wait_for 30 bars_black
  info=$(xwininfo -id "$window")
  field() { echo "$info" | awk -F: -v name="$1" '$1 ~ name { gsub(/ /, "", $2); print $2 }'; }
  check "the window covers the screen: $(field Width)x$(field Height) at $(field 'Absolute upper-left X'),$(field 'Absolute upper-left Y')" \
    test "$(field Width)x$(field Height)+$(field 'Absolute upper-left X')+$(field 'Absolute upper-left Y')" = 1920x1080+0+0
  # The picture between them: the show's frame scaled by 2.25, each screen
  # pixel showing the show pixel under its centre. Show pixel x covers the
  # screen pixels whose centres fall in [2.25 x, 2.25 x + 2.25) from the
  # picture's edge (rows alike, from the bottom); the one nearest the middle
  # of that span is taken back, and the 640 x 480 result is the show's frame.
  screen_picture() {
    bars_black || return
    node -e '
      const fs = require("fs");
      const screen = fs.readFileSync(process.argv[1]);
      const out = Buffer.alloc(640 * 480 * 3);
      const middle = (i) => Math.floor(2.25 * i + 1.125);
      for (let y = 0; y < 480; y++) {
        const row = 1079 - middle(479 - y);
        for (let x = 0; x < 640; x++) {
          screen.copy(out, (y * 640 + x) * 3, (row * 1920 + 240 + middle(x)) * 3, (row * 1920 + 240 + middle(x)) * 3 + 3);
        }
      }
      fs.writeFileSync(process.argv[2], out);' "$work/screen.rgb" "$work/picture.rgb"
  }
  check_opening_frame vorex.exe screen_picture
fi
end_by_escape vorex.exe
check "vorex.exe wrote nothing on standard error (no warning of freeglut's): $(head -c 300 "$work/vorex.err")" \
  test ! -s "$work/vorex.err"
stop_x

# --- vorex.exe on a 1280 x 1024 display, where the original picture is the
# show exactly doubled (every show pixel a 2 x 2 square of screen pixels):
# the key E switches to the enhanced picture, drawn at 1280 x 960 itself
# (through the framebuffer calls Windows' GL library hands out by name), and
# E again back to the squares
start_x 1280x1024
if open_show vorex; then
  # How many pixels of a 320 x 240 piece of the picture's middle differ from
  # the top-left pixel of their 2 x 2 square (squares counted from the
  # picture's corner, 32 rows below the screen's top).
  unsquare() {
    capture -root | ffmpeg -v error -f rawvideo -pix_fmt rgb24 -s 1280x1024 -i - -vf crop=320:240:480:392 \
      -f rawvideo -pix_fmt rgb24 - | od -An -v -tu1 -w3 | awk '
      { pixel[NR - 1] = $0 }
      END {
        n = 0
        for (i = 0; i < NR; i++) {
          x = i % 320; y = int(i / 320)
          if (pixel[i] != pixel[(y - y % 2) * 320 + (x - x % 2)]) n++
        }
        print (NR == 76800 ? n : -1)
      }'
  }
  squares() { [ "$(unsquare)" = 0 ]; }
  smooth() { [ "$(unsquare)" -gt 5000 ]; }
  check "vorex.exe shows the show doubled within 60 s" wait_for 60 squares
  xdotool key --window "$window" e
  check "E switches vorex.exe to the enhanced picture within 60 s" wait_for 60 smooth
  xdotool key --window "$window" e
  check "E again switches vorex.exe back within 60 s" wait_for 60 squares
fi
end_by_escape vorex.exe
check "vorex.exe with E wrote nothing on standard error: $(head -c 300 "$work/vorex.err")" test ! -s "$work/vorex.err"
stop_x

# --- vorexwin.exe started from another folder (a console elsewhere, a
# shortcut that starts in another folder): it reads the data beside it, its
# log says so in its first line, and the rest of the start-up log is the
# Linux one
start_x 1280x1024
mkdir -p "$work/other"
(cd "$work/other" && exec wine cmd /c "set DISPLAY=&& $(winepath -w "$show/vorexwin.exe")") \
  > "$work/other.log" 2> "$work/other.err" &
pid=$!
pids+=("$pid")
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^vorex$' 2> /dev/null | head -n 1)
if check "vorexwin.exe started elsewhere opens a window titled vorex" test -n "$window" &&
  check "vorexwin.exe started elsewhere starts its music within 120 s" wait_for_music "$work/other.log"; then
  first=$(head -n 1 "$work/other.log" | tr -d '\r')
  check "vorexwin.exe started elsewhere names the folder beside it first: '$first'" \
    test "$first" = "Data folder: $(winepath -w "$show")"
  check "vorexwin.exe started elsewhere logs the rest as the Linux one: $(diff <(start_log "$work/linux.log") <(start_log <(sed 1d "$work/other.log")) | head -n 20)" \
    diff -q <(start_log "$work/linux.log") <(start_log <(sed 1d "$work/other.log"))
fi
end_by_escape vorexwin.exe
stop_x

# --- the player's keys: vorexwin.exe started from a folder of its own (the
# data comes from beside the program, screenshots go to that folder). Space
# holds the picture; F12 writes it as a PNG equal to the window's picture;
# F11 shows it on the full screen, every show pixel a 2 x 2 square in the
# 1280 x 960 area 32 rows down; Alt+Enter comes back to the 640 x 480 window
# with the same picture; Space runs the show on. vorex.exe's full-screen
# window goes to a window with Alt+Enter and back with F11. --from 200 ends
# by itself, --from 200 --loop goes on into the opening, and bad values end
# with status 2 and a message naming the option on standard error.
start_x 1280x1024
# The overlay (a box over the upper left after every control key) is never
# part of the show's picture: the comparisons leave its rows out.
overlay_rows=40
below_overlay="640:$((480 - overlay_rows)):0:$overlay_rows"
full_below_overlay="1280:$((960 - 2 * overlay_rows)):0:$((32 + 2 * overlay_rows))"

# A checksum of the RGB of region $2 ("W:H:X:Y") of image file $1, every
# pixel made a $3 x $3 square first.
region_sum() {
  ffmpeg -nostdin -v error -i "$1" -vf "crop=$2,scale=iw*$3:ih*$3:flags=neighbor" -f rawvideo -pix_fmt rgb24 - |
    md5sum
}
# A key to the program's window (xdotool's complaint about Xvfb's focus
# left out).
press() { xdotool key --window "$window" "$1" 2> /dev/null; }
grab() { xwd -silent -id "$window" > "$work/player-$1.xwd"; }
window_size() { xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
moving() {
  grab a && grab b && [ "$(region_sum "$work/player-a.xwd" "$below_overlay" 1)" != \
    "$(region_sum "$work/player-b.xwd" "$below_overlay" 1)" ]
}
# The 640 x 480 window shows the screenshot's picture; the full screen shows
# it doubled.
windowed_shot() {
  [ "$(window_size)" = 640x480 ] && grab window &&
    [ "$(region_sum "$work/player-window.xwd" "$below_overlay" 1)" = "$shot_sum" ]
}
doubled_shot() {
  [ "$(window_size)" = 1280x1024 ] && grab full &&
    [ "$(region_sum "$work/player-full.xwd" "$full_below_overlay" 1)" = "$shot_doubled_sum" ]
}
# The screenshots a program's log ($1) names, in order: a name is logged
# once its file is written.
logged_shots() { tr -d '\r' < "$1" | sed -n 's/^Screenshot //p'; }
has_shot() { [ -n "$(logged_shots "$1")" ]; }

# A visible window titled vorex of a running program other than the last
# one (whose window may still be going away, and whose window id the X
# server may hand on); sets window and program_pid, the Windows program's
# own process, which Wine names on its window: the wine command started for
# it is another. A search that meets a window as it goes away finds
# nothing, and is tried again.
new_window() {
  local id owner
  for id in $(xdotool search --onlyvisible --name '^vorex$' 2> /dev/null); do
    owner=$(xprop -id "$id" _NET_WM_PID 2> /dev/null | awk '{ print $3 }')
    if [ -n "$owner" ] && [ "$owner" != "$program_pid" ] && running "$owner"; then
      window=$id
      program_pid=$owner
      return 0
    fi
  done
  return 1
}
window=""
program_pid=""

# Starts the Windows program $3 of the unpacked zip from folder $1 with the
# arguments after it, the DISPLAY variable cleared for it, its log in
# $work/$2.log; sets pid, and window and program_pid once its window shows.
player_open() {
  local folder="$1" name="$2" program="$3"
  shift 3
  window=""
  (cd "$folder" && exec wine cmd /c "set DISPLAY=&& $(winepath -w "$show/$program.exe") $*") \
    > "$work/$name.log" 2> "$work/$name.err" &
  pid=$!
  pids+=("$pid")
  check "$program.exe $* opens a window titled vorex" wait_for 120 new_window && pids+=("$program_pid")
}

# ESC, as end_by_escape; a program that did not end by it is stopped, the
# Windows program itself too.
player_end() {
  end_by_escape "$1"
  if [ -n "$window" ] && running "$program_pid"; then kill "$program_pid" 2> /dev/null; fi
}

# Space, then F12: the screenshot of the held picture, named by its demo
# time in the folder $1 the program was started in; sets shot, shot_sum and
# shot_doubled_sum.
hold_and_shoot() {
  local folder="$1" name="$2" logged seconds
  shot=""
  press space
  press F12
  check "$name: F12 writes a screenshot within 60 s" wait_for 60 has_shot "$work/$name.log" || return
  logged=$(logged_shots "$work/$name.log" | head -n 1)
  shot="$folder/${logged##*\\}"
  check "$name: the screenshot is in the starting folder: $logged" \
    test "$logged" = "$(winepath -w "$folder")\\${logged##*\\}" -a -f "$shot" || return
  seconds=$(basename "$shot" | sed -nE 's/^vorex-([0-9]{3}\.[0-9]{3})s\.png$/\1/p')
  check "$name: the screenshot is named by its demo time (from $3 s on): $(basename "$shot")" \
    awk -v s="$seconds" -v from="$3" 'BEGIN { exit !(s != "" && s + 0 >= from && s + 0 < 202) }'
  check "$name: the screenshot is 640 x 480" \
    test "$(ffprobe -v error -show_entries stream=width,height -of csv=p=0 "$shot")" = 640,480
  shot_sum=$(region_sum "$shot" "$below_overlay" 1)
  shot_doubled_sum=$(region_sum "$shot" "$below_overlay" 2)
}

# vorexwin.exe: a moving show held, shot, shown full screen and back
mkdir -p "$work/player"
if player_open "$work/player" keys vorexwin --from 60; then
  check "keys: the show at 60 s moves" wait_for 120 moving
  if hold_and_shoot "$work/player" keys 60; then
    check "keys: Space holds the picture, the screenshot's" wait_for 60 windowed_shot
    check "keys: no screenshot in the data folder" test -z "$(find "$show" -maxdepth 1 -name 'vorex-*.png')"
    press F11
    check "keys: F11 shows the held picture doubled on the full screen" wait_for 60 doubled_shot
    press alt+Return
    check "keys: Alt+Enter comes back to the 640 x 480 window with the same picture" wait_for 60 windowed_shot
  fi
  press space
  check "keys: Space again runs the show on" wait_for 60 moving
fi
player_end "vorexwin.exe with the player's keys"
check "vorexwin.exe with the player's keys wrote nothing on standard error: $(head -c 300 "$work/keys.err")" \
  test ! -s "$work/keys.err"

# vorex.exe: the full-screen window held, to a window and back
mkdir -p "$work/player-full"
if player_open "$work/player-full" full vorex; then
  check "full: the show moves" wait_for 120 moving
  if hold_and_shoot "$work/player-full" full 0; then
    check "full: vorex.exe shows the held picture doubled" wait_for 60 doubled_shot
    press alt+Return
    check "full: Alt+Enter goes to a 640 x 480 window with the same picture" wait_for 60 windowed_shot
    press F11
    check "full: F11 goes back to the full screen with the same picture" wait_for 60 doubled_shot
  fi
fi
player_end "vorex.exe with the player's keys"
check "vorex.exe with the player's keys wrote nothing on standard error: $(head -c 300 "$work/full.err")" \
  test ! -s "$work/full.err"

# --from 200: the show's last two seconds, then its end with status 0
(cd "$show" && exec wine cmd /c "set DISPLAY=&& vorexwin.exe --from 200") > "$work/end.log" 2>&1 &
pid=$!
pids+=("$pid")
check "vorexwin.exe --from 200 ends by itself within 120 s" wait_for 120 ended "$pid"
running "$pid" && kill "$pid"
wait "$pid"
status=$?
check "vorexwin.exe --from 200 ended with status 0, not $status" test "$status" -eq 0

# --from 200 --loop: F12, one press at a time, until a screenshot falls in
# the opening's first ten seconds; its picture is then a frame of the Linux
# show's opening, as a fresh start draws it.
mkdir -p "$work/player-loop"
if player_open "$work/player-loop" loop vorexwin --from 200 --loop; then
  presses=0
  opening_shot() {
    local shots
    shots=$(logged_shots "$work/loop.log")
    echo "$shots" | grep -qE '\\vorex-00[0-9]\.[0-9]{3}s(-[0-9]+)?\.png$' && return 0
    if [ "$(echo "$shots" | grep -c .)" -ge "$presses" ]; then
      press F12
      presses=$((presses + 1))
    fi
    return 1
  }
  if check "loop: the show goes on into its opening" wait_for 120 opening_shot; then
    logged=$(logged_shots "$work/loop.log" | grep -E '\\vorex-00[0-9]\.' | head -n 1)
    logged=${logged##*\\}
    ffmpeg -nostdin -v error -i "$work/player-loop/$logged" -f rawvideo -pix_fmt rgb24 - > "$work/loop.rgb"
    frame=$(matching_frame "$work/loop.rgb" "$(echo "$logged" | sed -E 's/^vorex-([0-9.]+)s.*/\1/')")
    check "loop: the screenshot $logged is a frame of the Linux show's opening" test -n "$frame" &&
      echo "vorexwin.exe --loop showed frame $frame of the opening in $logged"
  fi
fi
player_end "vorexwin.exe --loop"

# Bad values: status 2, a message naming the option on standard error,
# nothing on standard output, no window
for bad in "--from abc" "--from 300" "--from -1" "--loop=yes"; do
  (cd "$show" && exec wine cmd /c "set DISPLAY=&& vorexwin.exe $bad") > "$work/bad.out" 2> "$work/bad.err"
  status=$?
  option=${bad%% *}
  option=${option%%=*}
  check "vorexwin.exe $bad ends with status 2, not $status" test "$status" -eq 2
  check "vorexwin.exe $bad names $option on standard error: $(tr -d '\r' < "$work/bad.err")" \
    grep -q -- "^vorexwin: $option" "$work/bad.err"
  check "vorexwin.exe $bad writes nothing on standard output: $(head -c 300 "$work/bad.out")" test ! -s "$work/bad.out"
done
stop_x

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# The whole show with the full data set and a viewer who will not stop:
# vorexwin runs its 202 s with the clock sped up tenfold while xdotool sends
# a storm of keys (the camera keys, capitals, anything but ESC), mouse drags
# and window resizes (down to 1 x 1 and up to 2000 x 1500). The program must
# end by itself at the end of the show with status 0 and nothing on standard
# error (in a sanitizer build: no report). A second run does the same with
# no usable audio device, so that the silent fallback plays the music. In a
# third the window is hidden (as when minimised) as soon as it shows and
# never shown again: the show must still end on time.
set -u
bin="${VOREX_BINARY_DIR:?}"
data="$bin/data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ -f "$data/data.txt" ] || { echo "FAIL: no data set in $data"; echo "0 passed, 1 failed"; exit 1; }

# libfaketime goes into LD_PRELOAD ahead of a sanitizer build's runtime.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

keys=(w s a d W S A D w w s d a q x 1 space Return Tab BackSpace Delete F1 F12 Left Right Up Down
  Prior Next Home End shift+w ctrl+w alt+s ctrl+c Insert KP_Enter)

# One round of the storm against window $1: keys, two drags, a resize.
storm_round() {
  local w="$1" round="$2"
  local x=$((round * 37 % 600)) y=$((round * 53 % 440)) size
  xdotool key --window "$w" --delay 0 "${keys[@]:$((round % 8)):12}" || return 1
  xdotool mousemove --window "$w" "$x" "$y" mousedown 1 \
    mousemove --window "$w" $((x + 40)) $((y + 10)) mousemove --window "$w" $((639 - x)) $((479 - y)) \
    mousemove --window "$w" 5 5 mouseup 1 || return 1
  xdotool mousemove --window "$w" 320 240 mousedown 3 mousemove --window "$w" 0 0 \
    mousemove --window "$w" 2000 1500 mouseup 3 || return 1
  case $((round % 5)) in
    0) size="1 1" ;;
    1) size="2000 1500" ;;
    2) size="640 480" ;;
    3) size="3 700" ;;
    *) size="900 2" ;;
  esac
  # shellcheck disable=SC2086
  xdotool windowsize "$w" $size || return 1
  # Now and then hidden (as when minimised) and shown again.
  if [ $((round % 7)) -eq 6 ]; then
    xdotool windowunmap "$w" sleep 0.2 windowmap "$w" || return 1
  fi
}

# run NAME [VARIABLE=VALUE ...]: the show under the storm, in the program's
# environment only.
run() {
  local name="$1"
  shift
  (cd "$data" && exec timeout 300 env "$@" faketime -f '+0 x10' "$bin/vorexwin") \
    > "$work/$name.log" 2> "$work/$name.err" &
  local pid=$! window rounds=0 refused=0
  window=$(timeout 300 xdotool search --sync --onlyvisible --name '^vorex$' 2> /dev/null | head -n 1)
  if [ -z "$window" ]; then
    fail "$name: no window titled vorex"
  else
    while kill -0 "$pid" 2> /dev/null; do
      if storm_round "$window" "$rounds" 2> /dev/null; then
        rounds=$((rounds + 1))
      elif xdotool getwindowname "$window" > /dev/null 2>&1; then
        refused=$((refused + 1)) # the window is there, yet X said no
      else
        break # the show is over: the window went first, the process ends after it
      fi
    done
  fi
  wait "$pid"
  local status=$?
  [ "$status" -ne 124 ] || fail "$name: the show did not end within 300 s"
  [ "$status" -eq 0 ] || fail "$name: ended with status $status"
  [ ! -s "$work/$name.err" ] || fail "$name: standard error: $(head -c 3000 "$work/$name.err")"
  # Enough of a storm to mean something, and xdotool took nearly all of it.
  [ "$rounds" -ge 10 ] || fail "$name: only $rounds rounds of input reached the window"
  [ "$refused" -le 2 ] || fail "$name: $refused rounds of input were refused while the program ran"
  grep -q '^Building normals\.\.\.$' "$work/$name.log" || fail "$name: the models were not built"
  grep -q '^Loading TGA - vball\.tga - .*OK!$' "$work/$name.log" || fail "$name: the show did not reach 68 s"
  echo "$name: $rounds rounds of keys, drags and resizes, status $status"
}

run storm
run no-audio-device SDL_AUDIODRIVER=no-such-driver
# The fallback plays the music all the same.
grep -q '^BASS Init\.\.OK!$' "$work/no-audio-device.log" || fail "no-audio-device: audio not initialised"
grep -q '^Adding \[vorexwav\.mp3\]\.\.\.(MP3 Stream)\.\.OK!\.\.$' "$work/no-audio-device.log" ||
  fail "no-audio-device: the music did not load: $(grep Adding "$work/no-audio-device.log")"
grep -q '^Playing MP3 [1-9]' "$work/no-audio-device.log" || fail "no-audio-device: the music did not play"

# Hidden for good: no frame is drawn after the first, yet the show ends.
(cd "$data" && exec timeout 300 faketime -f '+0 x20' "$bin/vorexwin") > "$work/hidden.log" 2> "$work/hidden.err" &
pid=$!
window=$(timeout 300 xdotool search --sync --onlyvisible --name '^vorex$' 2> /dev/null | head -n 1)
if [ -z "$window" ]; then
  fail "hidden: no window titled vorex"
else
  xdotool windowunmap "$window" 2> /dev/null || fail "hidden: the window could not be hidden"
fi
wait "$pid"
status=$?
[ "$status" -ne 124 ] || fail "hidden: the show did not end while its window was hidden"
[ "$status" -eq 0 ] || fail "hidden: ended with status $status"
[ ! -s "$work/hidden.err" ] || fail "hidden: standard error: $(head -c 3000 "$work/hidden.err")"
echo "hidden: status $status"

if [ "$failures" -ne 0 ]; then
  for name in storm no-audio-device; do
    echo "--- $name log"
    grep -v '^Xtensions' "$work/$name.log" | head -n 80
  done
fi
echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# The package unpacked into a scratch root (dpkg -x): its commands, called by
# name from an unrelated folder as the menu entry calls them, find the
# installed programs and every data file through their own location, run the
# first scenes and end with status 0 on ESC. The clock runs 10 times fast:
# faster, a busy machine may draw no frame in a 13.5-second scene.
set -u
source "${VOREX_SOURCE_DIR:?}/platforms/linux/tests/package_checks.sh"
source "${VOREX_SOURCE_DIR:?}/tests/support/waits.sh"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
package_unpack
data="$root/usr/share/games/vorex"
check "the data set is unpacked" test -f "$data/data.txt"
mkdir "$work/elsewhere"
cd "$work/elsewhere" || exit 1

alive() { kill -0 "$1" 2> /dev/null; }
menu_command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/vorex.desktop")
for command in "$menu_command" vorexwin; do
  log="$work/$command.log"
  PATH="$root/usr/games:$PATH" SDL_AUDIODRIVER=dummy faketime -f '+0 x10' $command > "$log" 2> "$log.err" &
  pid=$!
  window=$(timeout 300 xdotool search --sync --onlyvisible --name '^vorex$' | head -n 1)
  check "$command opens its window" test -n "$window"
  # The swarm's sprite is read on the timeline's way, at 68 s of demo time.
  swarm_or_end() { logged '^Loading TGA - vball\.tga - .*OK!$' "$log" || ended "$pid"; }
  wait_for 300 swarm_or_end
  check "$command still running into the swarm scene" alive "$pid"
  [ -n "$window" ] && xdotool key --window "$window" Escape 2> /dev/null
  wait_end "$pid" 60 || kill -9 "$pid"
  wait "$pid"
  status=$?
  pid=""
  check "$command ended on ESC with status 0, not $status" test "$status" -eq 0
  check "$command wrote to standard error: $(head -c 300 "$log.err")" test ! -s "$log.err"
  check "$command found the music" grep -q '^Adding \[vorexwav\.mp3\]\.\.\.(MP3 Stream)\.\.OK!\.\.$' "$log"
  check "$command started it" grep -q '^Playing MP3 ' "$log"
  # Every file of the data set read and reported OK!, and no complaint.
  for file in "$data"/*; do
    name=$(basename "$file")
    case "$name" in
      data.txt) pattern='^Loading DATA\.TXT - .*OK!$' ;;
      *.tga) pattern="^Loading TGA - ${name//./\\.} - .*OK!\$" ;;
      *.asc) pattern="^Loading 3DS - ${name//./\\.} - .*OK!\$" ;;
      *.scr) pattern="^Loading \\[${name//./\\.}\\] - .*OK!\$" ;;
      *) continue ;;
    esac
    check "$command read $name" grep -q "$pattern" "$log"
  done
  bad=$(grep -E 'not found|refused|ERROR|Can.t play' "$log")
  check "complaints in $command's log: $bad" test -z "$bad"
done

finish

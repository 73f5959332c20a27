#!/usr/bin/env bash
# The command line of vorex and vorexwin: --help and --version answer on
# standard output with status 0, a bad option is refused in one line with
# status 2, and none of them starts anything of the show. GLUT's own options
# still reach GLUT, and the show they run has the log of a run without them.
set -u
bin="${VOREX_BINARY_DIR:?}"
src="${VOREX_SOURCE_DIR:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" # a folder without data: the programs take the data set in data/ beside them
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_AUDIODRIVER=dummy

version=$(sed -n 's/^project(vorex VERSION \([0-9][0-9.]*\) .*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || fail "no version in the top CMakeLists.txt"

# run PROGRAM ARGUMENT...: the program's status, its output in out.txt and
# err.txt. The timeout only stops a show that was started by mistake.
run() {
  timeout 120 "$bin/$1" "${@:2}" > out.txt 2> err.txt
}

# Lines that only a started show prints: the audio and the display.
started() { grep -q -e '^BASS Init' -e '^GLUT Init' -e '^Game mode' out.txt err.txt; }

for program in vorex vorexwin; do
  for asked in --help -h; do
    run "$program" "$asked"
    status=$?
    [ "$status" -eq 0 ] || fail "$program $asked ended with status $status"
    head -n 1 out.txt | grep -q "^usage: $program \[options\]" || fail "$program $asked printed no usage"
    for wanted in '--picture original|whole|enhanced' 'original:' 'whole:' 'enhanced:' 'key E' '--version' \
      'ESC' 'w a s d' 'drag' 'GLUT'; do
      grep -q -F -e "$wanted" out.txt || fail "$program $asked does not say '$wanted'"
    done
    [ ! -s err.txt ] || fail "$program $asked wrote to standard error: $(head -c 200 err.txt)"
    started && fail "$program $asked started the show"
  done

  run "$program" --version
  status=$?
  [ "$status" -eq 0 ] || fail "$program --version ended with status $status"
  [ "$(cat out.txt)" = "$program $version" ] || fail "$program --version printed '$(head -c 200 out.txt)'"
  [ ! -s err.txt ] || fail "$program --version wrote to standard error"

  # Each bad command line and the first line of what is said about it.
  while IFS='|' read -r arguments said; do
    # shellcheck disable=SC2086 # the arguments are words
    run "$program" $arguments
    status=$?
    [ "$status" -eq 2 ] || fail "$program $arguments ended with status $status, not 2"
    [ "$(head -n 1 err.txt)" = "$program: $said" ] ||
      fail "$program $arguments said '$(head -n 1 err.txt)', not '$program: $said'"
    [ "$(sed -n 2p err.txt)" = "Try '$program --help'." ] || fail "$program $arguments: no pointer to --help"
    [ "$(wc -l < err.txt)" -eq 2 ] || fail "$program $arguments said more: $(head -c 300 err.txt)"
    [ ! -s out.txt ] || fail "$program $arguments printed: $(head -c 200 out.txt)"
    started && fail "$program $arguments started the show"
  done <<'EOF'
--picture bogus|--picture wants original, whole or enhanced, not 'bogus'
--picture=Enhanced|--picture wants original, whole or enhanced, not 'Enhanced'
--picture|--picture needs a value
--picture=|--picture wants original, whole or enhanced, not ''
--bogus|unknown option '--bogus'
-sync --fullscreen|unknown option '--fullscreen'
--version=2|--version takes no value
EOF
done

# GLUT's -display and -sync go to GLUT: with no DISPLAY of its own the
# program opens the one named, and the show runs to its end (the clock sped
# up with faketime) with the start-up log of a run without any option.
for program in vorexwin vorex; do
  timeout 600 faketime -f '+0 x50' "$bin/$program" > plain.log 2> plain.err
  status=$?
  [ "$status" -eq 0 ] || fail "$program without options ended with status $status"
  timeout 600 env -u DISPLAY faketime -f '+0 x50' "$bin/$program" -display "$DISPLAY" --picture whole -sync \
    > glut.log 2> glut.err
  status=$?
  [ "$status" -eq 0 ] || fail "$program -display $DISPLAY --picture whole -sync ended with status $status"
  grep -q '^GLUT Init\.\.OK!$' glut.log || fail "$program with GLUT's options opened no display"
  [ ! -s glut.err ] || fail "$program with GLUT's options wrote to standard error: $(head -c 300 glut.err)"
  # The start-up log; what follows tells which scenes a sped-up clock left
  # a frame to, which differs from run to run.
  startup() { sed '/^Playing MP3/q' "$1"; }
  grep -q '^Playing MP3' glut.log || fail "$program with options never started its music"
  [ "$(startup plain.log)" = "$(startup glut.log)" ] ||
    fail "$program with options logged otherwise: $(diff <(startup plain.log) <(startup glut.log) | head -n 5)"
done

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]

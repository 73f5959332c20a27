#!/usr/bin/env bash
# An installed copy, in Debian's places for games under any prefix: the
# launchers in games/ run the programs in lib/games/vorex on the data set in
# share/games/vorex, from whatever folder they are called; the menu entry,
# icons and manual pages go where the desktop and man look for them.
set -u
bin="${VOREX_BINARY_DIR:?}"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$prefix" "$elsewhere"' EXIT

cmake --install "$bin" --prefix "$prefix" > "$elsewhere/install.log" 2>&1 || fail "cmake --install failed: $(tail -5 "$elsewhere/install.log")"
for program in vorex vorexwin vorexcap vorexdata; do
  [ -x "$prefix/games/$program" ] || fail "no command games/$program"
done
for program in vorex vorexwin vorexcap; do
  [ -x "$prefix/lib/games/vorex/$program" ] || fail "no program lib/games/vorex/$program"
done
for file in data.txt vorexwav.mp3 txt_wel.tga shout.tga emblem.asc; do
  [ -f "$prefix/share/games/vorex/$file" ] || fail "share/games/vorex/$file not installed"
done
for file in applications/vorex.desktop icons/hicolor/64x64/apps/vorex.png icons/hicolor/128x128/apps/vorex.png \
  man/man6/vorex.6.gz man/man6/vorexwin.6.gz man/man1/vorexcap.1.gz man/man1/vorexdata.1.gz \
  doc/vorex/copyright doc/vorex/changelog.gz; do
  [ -f "$prefix/share/$file" ] || fail "share/$file not installed"
done
# Nothing is left in the places an older layout used.
for old in bin libexec share/vorex; do
  [ ! -e "$prefix/$old" ] || fail "$old installed"
done

# Run from an unrelated folder, through a symbolic link to the launcher as
# a packaging tool might make; the show runs sped up 50 times.
ln -s "$prefix/games/vorexwin" "$elsewhere/vorexwin-link"
( cd "$elsewhere" && SDL_AUDIODRIVER=dummy timeout 300 faketime -f '+0 x50' ./vorexwin-link > run.log 2>&1 )
status=$?
[ "$status" -eq 0 ] || fail "the installed vorexwin ended with status $status"
grep -q '^Loading DATA\.TXT - .* OK!$' "$elsewhere/run.log" || fail "the installed program found no data.txt"
bad=$(grep -E 'not found|refused|ERROR' "$elsewhere/run.log")
[ -z "$bad" ] || fail "complaints in the installed program's log: $bad"

# The capture tool reads the installed data set unless told otherwise, and
# writes where it is called.
( cd "$elsewhere" && timeout 300 "$prefix/games/vorexcap" --fps 10 --to 0.2 --png frames > capture.log 2>&1 )
status=$?
[ "$status" -eq 0 ] || fail "the installed vorexcap ended with status $status: $(tail -3 "$elsewhere/capture.log")"
[ -f "$elsewhere/frames/vorex_000001.png" ] || fail "the installed vorexcap wrote no frames where it was called"
grep -q '^Loading DATA\.TXT - .* OK!$' "$elsewhere/capture.log" || fail "the installed vorexcap found no data.txt"

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]

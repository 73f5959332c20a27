#!/usr/bin/env bash
# An installed copy: the launchers in bin run the programs in share/vorex,
# where the data set is installed, from whatever folder they are called.
set -u
bin="${VOREX_BINARY_DIR:?}"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$prefix" "$elsewhere"' EXIT

cmake --install "$bin" --prefix "$prefix" > "$elsewhere/install.log" 2>&1 || fail "cmake --install failed: $(tail -5 "$elsewhere/install.log")"
for program in vorex vorexwin; do
  [ -x "$prefix/bin/$program" ] || fail "no launcher bin/$program"
  [ -x "$prefix/libexec/vorex/$program" ] || fail "no program libexec/vorex/$program"
done
for file in data.txt vorexwav.mp3 txt_wel.tga shout.tga emblem.asc; do
  [ -f "$prefix/share/vorex/$file" ] || fail "share/vorex/$file not installed"
done

# Run from an unrelated folder, through a symbolic link to the launcher as
# a packaging tool might make; the show runs sped up 50 times.
ln -s "$prefix/bin/vorexwin" "$elsewhere/vorexwin-link"
( cd "$elsewhere" && SDL_AUDIODRIVER=dummy timeout 120 faketime -f '+0 x50' ./vorexwin-link > run.log 2>&1 )
status=$?
[ "$status" -eq 0 ] || fail "the installed vorexwin ended with status $status"
grep -q '^Loading DATA\.TXT - .* OK!$' "$elsewhere/run.log" || fail "the installed program found no data.txt"
bad=$(grep -E 'not found|refused|ERROR' "$elsewhere/run.log")
[ -z "$bad" ] || fail "complaints in the installed program's log: $bad"

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]

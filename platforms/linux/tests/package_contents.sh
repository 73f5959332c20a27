#!/usr/bin/env bash
# The Debian package, built from the sources with the tests and benchmarks
# left out: its control fields, where its files go, its manual pages and menu
# entry, and lintian's verdict.
set -u
source "${VOREX_SOURCE_DIR:?}/platforms/linux/tests/package_checks.sh"
package_unpack

# Control fields.
field() { dpkg-deb --field "$deb" "$1"; }
check "Package is vorex" test "$(field Package)" = vorex
check "Version is the project's $version, not $(field Version)" test "$(field Version)" = "$version"
check "Architecture $arch" test "$(field Architecture)" = "$arch"
check "Section games" test "$(field Section)" = games
check "a Maintainer" grep -q '<.*@.*>' <<< "$(field Maintainer)"
check "a description beyond the synopsis" test "$(dpkg-deb --field "$deb" Description | wc -l)" -gt 3
check "ffmpeg recommended" grep -qw ffmpeg <<< "$(field Recommends)"
depends=$(field Depends)
depend_names=$(tr ',|' '\n\n' <<< "$depends" | sed 's/(.*//; s/ //g')
# Every library a packaged program needs comes from a package among the
# dependencies (as this machine's packages name them), and among them are the
# GL, GLUT and SDL2_mixer libraries.
# The package of a library file, by its path or, with /usr merged, by the
# path the package lists.
package_of() {
  local real
  real=$(readlink -f "$1")
  for candidate in "$1" "$real" "${real#/usr}"; do
    dpkg -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1 | grep . && return
  done
}
needed_all=""
for program in "$root"/usr/lib/games/vorex/* "$root/usr/games/vorexdata"; do
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  needed_all="$needed_all $needed"
  for library in $needed; do
    path=$(ldd "$program" | awk -v l="$library" '$1 == l { print $3 }')
    owner=$(package_of "$path")
    check "$library of $(basename "$program") comes from a package ($path)" test -n "$owner"
    check "Depends names $owner for $library: $depends" grep -qxF "$owner" <<< "$depend_names"
  done
done
for library in 'libOpenGL|libGL' libglut libSDL2_mixer; do
  check "the programs link $library" grep -qE "(^| )($library)[.-]" <<< "$needed_all"
done
for test_only in gtest gmock benchmark valgrind clang faketime xdotool lintian; do
  check "Depends pulls no test tool ($test_only): $depends" bash -c "! grep -q '$test_only' <<< '$depends'"
done

# Where the files go.
dpkg-deb --contents "$deb" | sed 's/^[^ ]* *[^ ]* *[^ ]* *[^ ]* *[^ ]* *//; s/ -> .*//' > "$work/paths"
has() { grep -qx "./$1" "$work/paths"; }
mode_of() { awk -v p="./$1" '$NF == p || $(NF-2) == p { print $1 }' < <(dpkg-deb --contents "$deb"); }
for command in vorex vorexwin vorexcap vorexdata; do
  check "usr/games/$command" has "usr/games/$command"
  check "usr/games/$command executable" test "$(mode_of "usr/games/$command")" = -rwxr-xr-x
done
for program in vorex vorexwin vorexcap; do
  check "usr/lib/games/vorex/$program" has "usr/lib/games/vorex/$program"
done
# Every file of the data set, those in its subfolder x4/ too, in the same place.
while IFS= read -r data; do
  check "data file $data in usr/share/games/vorex" has "usr/share/games/vorex/$data"
done < <(cd "$bin/data" && find . -type f | sed 's|^\./||' | sort)
for file in applications/vorex.desktop icons/hicolor/64x64/apps/vorex.png icons/hicolor/128x128/apps/vorex.png \
  man/man6/vorex.6.gz man/man6/vorexwin.6.gz man/man1/vorexcap.1.gz man/man1/vorexdata.1.gz \
  doc/vorex/copyright doc/vorex/changelog.gz; do
  check "usr/share/$file" has "usr/share/$file"
done
check "nothing in usr/bin, usr/libexec or usr/local" bash -c "! grep -qE '^\./usr/(bin|libexec|local)/' '$work/paths'"
check "no tests, benchmarks or frame dumps packaged" bash -c "! grep -qE '_test|bench|vorexframes|fuzz' '$work/paths'"

# The files themselves.
for command in "$root"/usr/games/*; do
  name=$(basename "$command")
  check "a manual page for $name" bash -c "ls '$root'/usr/share/man/man[16]/'$name'.[16].gz > /dev/null 2>&1"
done
for page in "$root"/usr/share/man/man*/*.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 > /dev/null)
  check "man --warnings on $(basename "$page"): $warnings" test -z "$warnings"
  check "$(basename "$page") is gzip -n (no name, no time stamp)" \
    test "$(od -An -tu1 -j3 -N5 "$(readlink -f "$page")" | tr -s ' ')" = " 0 0 0 0 0"
done
check "vorexwin.6.gz is a link to vorex.6.gz" test "$(readlink "$root/usr/share/man/man6/vorexwin.6.gz")" = vorex.6.gz
for key in Exec Icon; do
  value=$(sed -n "s/^$key=//p" "$root/usr/share/applications/vorex.desktop")
  case $key in
    Exec) check "the menu entry runs the installed full-screen launcher ($value)" test "$value" = vorex -a -x "$root/usr/games/$value" ;;
    Icon) check "the menu entry's icon $value is installed" test -f "$root/usr/share/icons/hicolor/64x64/apps/$value.png" ;;
  esac
done
check "the menu entry is in the games category" grep -qE '^Categories=(.*;)?Game;' "$root/usr/share/applications/vorex.desktop"
if command -v desktop-file-validate > /dev/null; then
  result=$(desktop-file-validate "$root/usr/share/applications/vorex.desktop" 2>&1)
  check "desktop-file-validate: $result" test -z "$result"
fi
for size in 64 128; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/vorex.png"
  # PNG signature, then the IHDR chunk: width and height as 32-bit big-endian.
  check "the ${size}x${size} icon is a PNG" test "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a
  check "the ${size}x${size} icon is $size pixels square" \
    test "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')" = " 0 0 0 $size 0 0 0 $size"
done
for program in "$root"/usr/lib/games/vorex/* "$root/usr/games/vorexdata"; do
  check "$(basename "$program") is stripped" bash -c "! readelf -S '$program' | grep -q '\.symtab'"
done
for tool in vorexcap vorexdata; do
  check "$tool --version prints $version" test "$("$root/usr/games/$tool" --version)" = "$tool $version"
done

# lintian: no error (it warns that it runs as root; that is not about the package).
lintian --fail-on error "$deb" > "$work/lintian.log" 2>&1
status=$?
check "lintian reports errors: $(grep '^E:' "$work/lintian.log")" test "$status" -eq 0
grep -E '^[EW]:' "$work/lintian.log"

finish

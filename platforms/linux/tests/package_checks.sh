# Sourced by the package tests: counted checks; the package made from these
# sources (platforms/linux/package.sh) once for all of them by
# program_package_build, their CTest fixture, into the build's package-tests/
# folder; and that package unpacked into a scratch folder.
#   after package_unpack: $work (removed at exit), $version, $arch, $deb, $root
src="${VOREX_SOURCE_DIR:?}"
bin="${VOREX_BINARY_DIR:?}"
passed=0
failures=0
check() { # check DESCRIPTION COMMAND...: one check, passed when the command succeeds
  local what="$1"
  shift
  if "$@"; then passed=$((passed + 1)); else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
finish() {
  echo "$passed passed, $failures failed"
  [ "$failures" -eq 0 ]
  exit
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

packages="$bin/package-tests"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$bin/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb="$packages/vorex_${version}_${arch}.deb"

# Makes the package (the fixture's one step). Packed from this build when it
# is a release build: its programs and data set are built already
# (package.sh passes over any other build for one of its own).
package_make() {
  rm -rf "$packages"
  VOREX_PACKAGE_FROM="$bin" bash "$src/platforms/linux/package.sh" "$packages" > "$work/package.log" 2>&1
  check "platforms/linux/package.sh made no $(basename "$deb"): $(tail -5 "$work/package.log")" test -f "$deb"
  [ "$failures" -eq 0 ] || finish
  check "exactly one package made" test "$(ls "$packages" | wc -l)" -eq 1
}

package_unpack() {
  check "no $(basename "$deb") in $packages: program_package_build makes it" test -f "$deb"
  [ "$failures" -eq 0 ] || finish
  root="$work/root"
  dpkg -x "$deb" "$root"
}

# Sourced by the package tests: counted checks, and the package built from
# these sources (platforms/linux/package.sh) into a scratch folder, unpacked.
#   after package_build: $work (removed at exit), $version, $arch, $deb, $root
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

package_build() {
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$bin/CMakeCache.txt")
  bash "$src/platforms/linux/package.sh" "$work/out" > "$work/package.log" 2>&1
  arch=$(dpkg --print-architecture)
  deb="$work/out/vorex_${version}_${arch}.deb"
  check "platforms/linux/package.sh made no $(basename "$deb"): $(tail -5 "$work/package.log")" test -f "$deb"
  [ "$failures" -eq 0 ] || finish
  check "exactly one package made" test "$(ls "$work/out" | wc -l)" -eq 1
  root="$work/root"
  dpkg -x "$deb" "$root"
}
